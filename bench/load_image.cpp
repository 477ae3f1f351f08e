// How fast a full-screen picture is drawn: our LoadImage against SDL's own
// bitmap reader followed by conversion to an 8-bit indexed surface, on the
// same 640 x 480 file. Prints the ratio; ours should take no longer.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bmp_writer.h"
#include "dos/data_dir.h"
#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/platform.h"
#include "host/headless_host.h"

namespace {

const char* const PictureName = "screen.bmp";

// A level-like screen: grey cave with rock bands and speckles of every
// colour, so neither reader meets long uniform runs only.
Picture CavePicture() {
    Picture picture(640, 480, 7);
    uint32_t seed = 12345;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            seed = seed * 1103515245u + 12345u;
            bool rock = y < 60 + (x * 7 % 40) || y > 400 - (x * 3 % 50);
            uint8_t speck = uint8_t((seed >> 16) % 16);
            picture.at(x, y) = rock ? uint8_t(speck % 4 == 0 ? speck : 6) : (speck == 0 ? 8 : 7);
        }
    }
    return picture;
}

void OursLoadImage(benchmark::State& state) {
    for (auto _ : state) {
        int16_t height = LoadImage(0, -1, PictureName, false, 0);
        benchmark::DoNotOptimize(height);
        benchmark::DoNotOptimize(ScreenPixels()[320 * 240]);
    }
}

void SdlLoadAndConvert(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Surface* loaded = SDL_LoadBMP(PictureName);
        if (loaded == nullptr) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_Surface* indexed = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_INDEX8, 0);
        benchmark::DoNotOptimize(indexed->pixels);
        SDL_FreeSurface(indexed);
        SDL_FreeSurface(loaded);
    }
}

// Keeps each benchmark's time per iteration for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "rotorcave-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return 1;
    fs::path previous = fs::current_path();
    ChangeFolder(dir);
    if (!WriteBmp(PictureName, CavePicture())) return 1;

    HeadlessHost host;
    UsePlatformHost(&host);
    SDL_SetMainReady();

    benchmark::RegisterBenchmark("LoadImage", OursLoadImage)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SDL_LoadBMP+ConvertToIndex8", SdlLoadAndConvert)
        ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    UsePlatformHost(nullptr);
    ChangeFolder(previous.string());
    fs::remove_all(dir);

    auto ours = reporter.times.find("LoadImage");
    auto theirs = reporter.times.find("SDL_LoadBMP+ConvertToIndex8");
    if (ours != reporter.times.end() && theirs != reporter.times.end() && theirs->second > 0) {
        std::printf("LoadImage / (SDL_LoadBMP + conversion) = %.3f (goal <= 1.0)\n",
                    ours->second / theirs->second);
    }
    return 0;
}
