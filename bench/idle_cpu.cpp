// How much of a processor core a program uses while it waits for a key in a
// KeyPressed loop, as the menus do, on the window host.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "host/sdl_host.h"

namespace {

uint64_t Nanos(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(t.tv_nsec);
}

void KeyPressedLoop(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // The run-time keeps the host to the end of the program.
    static auto host = std::make_unique<SdlHost>();
    UsePlatformHost(host.get());
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) {
        state.SkipWithError("no window could be opened");
        return;
    }
    // Half a second first, so the window's first drawing (and the
    // rasterizer's start-up) is not counted.
    for (int frame = 0; frame < 30; ++frame) KeyPressed();
    double percent = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const uint64_t wallStart = Nanos(CLOCK_MONOTONIC);
        const uint64_t cpuStart = Nanos(CLOCK_PROCESS_CPUTIME_ID);
        while (Nanos(CLOCK_MONOTONIC) - wallStart < 2'000'000'000u) {
            benchmark::DoNotOptimize(KeyPressed());
            ++frames;
        }
        const uint64_t wall = Nanos(CLOCK_MONOTONIC) - wallStart;
        const uint64_t cpu = Nanos(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        percent = 100.0 * static_cast<double>(cpu) / static_cast<double>(wall);
    }
    state.counters["cpu_percent_of_core"] = percent;
    state.counters["goal_percent"] = 3;
    state.counters["frames_per_s"] = static_cast<double>(frames) / 2.0;
    CloseGraph();
}
BENCHMARK(KeyPressedLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
