// One game tick with six live enemies, each read from its picture file and
// drawn, three enemy rockets, the player's rocket and bomb in flight, on the
// headless host, whose waits take no real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "bmp_writer.h"
#include "core/game_state.h"
#include "core/main_program.h"
#include "support/play_fixture.h"
#include "support/test_support.h"

namespace {

// A round enemy in a grey 31 x 30 picture.
Picture RoundEnemy(uint8_t colour) {
    Picture p(31, 30, 7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 31; ++x)
            if ((x - 15) * (x - 15) + (y - 14) * (y - 14) <= 144) p.at(x, y) = colour;
    return p;
}

void WritePictures() {
    play::WriteIcons();
    WriteGamePicture("images\\ene1.stg", RoundEnemy(9));
    WriteGamePicture("images\\ene2.stg", RoundEnemy(10));
}

// Where the files cannot be watched, pictures just written are read from
// their files every time, until the file system's clock has moved on from
// their change times.
void WaitUntilPicturesSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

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
    Machine m;
    m.host.SetIdleLimitMicros(0);
    WritePictures();
    play::StartPlay(100, 200);
    WaitUntilPicturesSettle();

    int ticks = 0;
    bool intact = true;
    for (auto _ : state) {
        PlaceEverything();
        GameTick();
        intact = intact && AllStillInPlay();
        if (++ticks % 1024 == 0) m.host.ClearLogs();
    }
    if (!intact) state.SkipWithError("something was hit or retired");
}
BENCHMARK(BM_TickWithSixEnemiesAndFiveProjectiles)->Unit(benchmark::kMicrosecond);

// The floor beside it: the 11,000 pixels such a tick writes (six wipes and
// six enemies of about 700 pixels each, the rockets, the bomb, the
// helicopter and the icon), copied as runs of 31 onto screen rows and
// nothing else done.
void BM_FloorTheTicksPixelsCopied(benchmark::State& state) {
    static uint8_t screen[480][640];
    static uint8_t picture[31 * 31];
    constexpr int Runs = 11000 / 31;
    for (auto _ : state) {
        for (int i = 0; i < Runs; ++i) std::memcpy(&screen[(i * 7) % 480][(i * 31) % 600], picture, 31);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorTheTicksPixelsCopied)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
