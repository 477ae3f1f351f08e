// One game tick with a rocket flying and a bomb falling and the weapon icon
// read from its file and drawn, on the headless host, whose waits take no
// real time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bmp_writer.h"
#include "core/game_state.h"
#include "core/main_program.h"
#include "display/dos.h"
#include "display/graph.h"
#include "display/platform.h"
#include "host/headless_host.h"

namespace fs = std::filesystem;

namespace {

void* Capture(int16_t w, int16_t h, uint8_t colour, uint16_t& size) {
    SetFillStyle(SolidFill, colour);
    Bar(1, 2, int16_t(w - 2), int16_t(h - 2));
    size = ImageSize(0, 0, int16_t(w - 1), int16_t(h - 1));
    void* buffer = GetMem(size);
    GetImage(0, 0, int16_t(w - 1), int16_t(h - 1), buffer);
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 639, 479);
    return buffer;
}

void SetUpGame() {
    Picture icon(24, 24, 7);
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 21; ++x) icon.at(x, y) = 4;
    fs::create_directories("images");
    WriteBmp("images/wea1.stg", icon);

    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 639, 479);
    G.HeliRightSprite = Capture(51, 31, 14, G.HeliSpriteSize);
    G.HeliLeftSprite = Capture(51, 31, 13, G.HeliSpriteSize);
    G.RocketRightSprite = Capture(19, 7, 4, G.RocketSpriteSize);
    G.RocketLeftSprite = Capture(19, 7, 4, G.RocketSpriteSize);
    G.HeliUpSprite = Capture(51, 16, 12, G.HeliUpSpriteSize);
    G.EnemyRocketSprite = Capture(19, 7, 5, G.EnemyRocketSpriteSize);
    G.HeliX = 100;
    G.HeliY = 200;
    G.Weapon = 1;
    G.Level = 1;
    G.Screen = 1;
    G.Rocket.Idle = 1;
    for (int i = 1; i <= EnemySlots; ++i) G.EnemyRockets[i].Idle = 1;
    SetColor(7);
    DrawHeli();
}

void BM_TickWithRocketAndBombInFlight(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    std::string dir = (fs::temp_directory_path() / "rotorcave-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    fs::current_path(dir);

    HeadlessHost host;
    host.SetIdleLimitMicros(0);
    UsePlatformHost(&host);
    SetUpGame();

    int ticks = 0;
    for (auto _ : state) {
        // Back to the same places every tick, so both stay in flight over
        // free space.
        G.Rocket = Projectile{300, 100, 0, 0};
        G.Bomb = BombRecord{450, 100, 0};
        // The helicopter sinks every 101st tick: lift it back before it
        // reaches the icon.
        if (G.HeliY > 300) {
            EraseHeli();
            G.HeliY = 200;
            DrawHeli();
        }
        GameTick();
        if (++ticks % 1024 == 0) host.ClearLogs();
    }
    if (G.Rocket.Idle || G.Bomb.Idle) state.SkipWithError("a projectile hit something");

    UsePlatformHost(nullptr);
    fs::current_path(previous);
    fs::remove_all(dir);
}
BENCHMARK(BM_TickWithRocketAndBombInFlight);

}  // namespace

BENCHMARK_MAIN();
