// One game tick with a rocket flying and a bomb falling and the weapon icon
// read from its file and drawn, on the headless host, whose waits take no
// real time.
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "core/main_program.h"
#include "support/play_fixture.h"
#include "support/test_support.h"

namespace {

void BM_TickWithRocketAndBombInFlight(benchmark::State& state) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    play::WriteIcons();
    play::StartPlay(100, 200);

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
        if (++ticks % 1024 == 0) m.host.ClearLogs();
    }
    if (G.Rocket.Idle || G.Bomb.Idle) state.SkipWithError("a projectile hit something");
}
BENCHMARK(BM_TickWithRocketAndBombInFlight);

}  // namespace

BENCHMARK_MAIN();
