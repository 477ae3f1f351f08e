// One game tick with six live enemies, each read from its picture file and
// drawn, three enemy rockets, the player's rocket and bomb in flight, on the
// headless host, whose waits take no real time.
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

// A round enemy in a grey 31 x 30 picture.
Picture RoundEnemy(uint8_t colour) {
    Picture p(31, 30, 7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 31; ++x)
            if ((x - 15) * (x - 15) + (y - 14) * (y - 14) <= 144) p.at(x, y) = colour;
    return p;
}

void WritePictures() {
    Picture icon(24, 24, 7);
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 21; ++x) icon.at(x, y) = 4;
    fs::create_directories("images");
    WriteBmp("images/wea1.stg", icon);
    WriteBmp("images/ene1.stg", RoundEnemy(9));
    WriteBmp("images/ene2.stg", RoundEnemy(10));
}

void SetUpGame() {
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
    SetColor(7);
    DrawHeli();
}

// Every tick starts from the same places, all over free space, clear of
// one another's dodges and hits and never level with the helicopter.
void PlaceEverything() {
    G.Enemies1[1] = Enemy{1, 100, 300, 0};
    G.Enemies1[2] = Enemy{1, 200, 300, 0};
    G.Enemies1[3] = Enemy{1, 550, 300, 0};
    G.Enemies2[1] = Enemy{1, 150, 380, 0};
    G.Enemies2[2] = Enemy{1, 250, 380, 0};
    G.Enemies2[3] = Enemy{1, 560, 400, 0};
    G.EnemyRockets[1] = Projectile{200, 50, 0, 0};
    G.EnemyRockets[2] = Projectile{300, 60, 0, 0};
    G.EnemyRockets[3] = Projectile{400, 70, 1, 0};
    G.Rocket = Projectile{300, 100, 0, 0};
    G.Bomb = BombRecord{450, 100, 0};
    G.DriftCounter = 0;
}

bool AllStillInPlay() {
    for (int i = 1; i <= EnemySlots; ++i) {
        if (G.Enemies1[i].Dead || G.Enemies2[i].Dead || G.EnemyRockets[i].Idle) return false;
    }
    return !G.Rocket.Idle && !G.Bomb.Idle;
}

void BM_TickWithSixEnemiesAndFiveProjectiles(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    std::string dir = (fs::temp_directory_path() / "rotorcave-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    fs::current_path(dir);

    HeadlessHost host;
    host.SetIdleLimitMicros(0);
    UsePlatformHost(&host);
    WritePictures();
    SetUpGame();

    int ticks = 0;
    bool intact = true;
    for (auto _ : state) {
        PlaceEverything();
        GameTick();
        intact = intact && AllStillInPlay();
        if (++ticks % 1024 == 0) host.ClearLogs();
    }
    if (!intact) state.SkipWithError("something was hit or retired");

    UsePlatformHost(nullptr);
    fs::current_path(previous);
    fs::remove_all(dir);
}
BENCHMARK(BM_TickWithSixEnemiesAndFiveProjectiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
