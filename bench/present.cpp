// How long the window host takes to show one frame: the colour numbers
// through the palette into the window (its texture or its own pixels), and
// the window redrawn. The processor time counts every thread of the
// process: a software OpenGL rasterises on threads of its own.
// ROTORCAVE_PRESENT chooses the path, as it does for the game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/present_choice.h"
#include "host/letterbox.h"
#include "host/sdl_host.h"

namespace {

// The sixteen colours of the power-on palette.
constexpr uint32_t StandardColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

SdlHost* Window() {
    static std::unique_ptr<SdlHost> host;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Without a display the picture goes to SDL's invisible window.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        host = std::make_unique<SdlHost>();
        std::string warning;
        host->Choose(WindowChoices{false, 0, DefaultVolume,
                                   AskedPresentPath({}, std::getenv("ROTORCAVE_PRESENT"), warning), false, {}});
        if (!host->OpenWindow()) host.reset();
    }
    return host.get();
}

void NamePath(benchmark::State& state, const SdlHost& host) {
    state.SetLabel(std::string(PresentPathName(host.Path())) + " path");
}

void PresentFrame(benchmark::State& state) {
    SdlHost* host = Window();
    if (!host) {
        state.SkipWithError("no window could be opened");
        return;
    }
    std::vector<uint8_t> pixels(640 * 480);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 7 + i / 640) % 16);
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = StandardColours[i];
    for (auto _ : state) {
        host->Present(pixels.data(), rgb, nullptr);
        // A palette step, as the reveal makes, so no frame is the same.
        rgb[1] ^= 0x000001;
    }
    NamePath(state, *host);
}
BENCHMARK(PresentFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// A frame of play: the helicopter's 51 x 31 box moved on by two pixels.
void PresentMovedSprite(benchmark::State& state) {
    SdlHost* host = Window();
    if (!host) {
        state.SkipWithError("no window could be opened");
        return;
    }
    std::vector<uint8_t> pixels(640 * 480, 7);
    // The rows the game draws the sprite on.
    uint8_t rowsDrawn[480] = {};
    std::fill(rowsDrawn + 200, rowsDrawn + 231, uint8_t{1});
    int x = 0;
    for (auto _ : state) {
        for (int y = 200; y < 231; ++y) {
            for (int dx = 0; dx < 51; ++dx) pixels[y * 640 + (x + dx) % 640] = 7;
        }
        x = (x + 2) % 589;
        for (int y = 200; y < 231; ++y) {
            for (int dx = 0; dx < 51; ++dx) pixels[y * 640 + x + dx] = static_cast<uint8_t>(dx % 16);
        }
        host->Present(pixels.data(), StandardColours, rowsDrawn);
    }
    state.counters["goal_us"] = 500;
    NamePath(state, *host);
}
BENCHMARK(PresentMovedSprite)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// A menu waiting for a key shows the same frame again and again.
void PresentUnchanged(benchmark::State& state) {
    SdlHost* host = Window();
    if (!host) {
        state.SkipWithError("no window could be opened");
        return;
    }
    std::vector<uint8_t> pixels(640 * 480, 1);
    host->Present(pixels.data(), StandardColours, nullptr);
    // No row drawn on, as in the game's menu; every row compared, as when
    // the picture is the console's.
    static const uint8_t noRowDrawn[480] = {};
    const uint8_t* rowsDrawn = state.range(0) ? noRowDrawn : nullptr;
    for (auto _ : state) host->Present(pixels.data(), StandardColours, rowsDrawn);
    NamePath(state, *host);
}
BENCHMARK(PresentUnchanged)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// Our own share of a whole frame: the colour numbers through the palette,
// without SDL's upload and drawing.
void PaintFrame(benchmark::State& state) {
    std::vector<uint8_t> pixels(640 * 480);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 7 + i / 640) % 16);
    std::vector<uint8_t> texture(640 * 480 * 4);
    uint32_t rgb[16];
    for (int i = 0; i < 16; ++i) rgb[i] = StandardColours[i];
    for (auto _ : state) {
        PaintRows(pixels.data(), rgb, 0, 479, texture.data(), 640 * 4);
        benchmark::DoNotOptimize(texture.data());
        rgb[1] ^= 0x000001;
    }
}
BENCHMARK(PaintFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
