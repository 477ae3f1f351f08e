// The player's rocket and bomb against the enemies: box tests on
// coordinates, not pixels, so a projectile that reaches an enemy and rock
// in the same tick is spent on the enemy.
#include "enemies/destruction.h"

#include <cstdint>

#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "weapons/explosion.h"

namespace {

constexpr int16_t BlastRadius = 40;
constexpr uint16_t FrameWait = 1000;
constexpr uint16_t BlastTone = 1000;

// The rocket's middle row strictly within the enemy's height, and its box
// overlapping the enemy's widened a little either side. Both kinds alike.
bool RocketHits(const Enemy& e) {
    if (G.Rocket.Idle) return false;
    const int16_t row = Add16(G.Rocket.Y, 3);
    return e.Y < row && row < Add16(e.Y, 30) && Sub16(e.X, 2) < Add16(G.Rocket.X, 20) &&
           Sub16(G.Rocket.X, 2) < Add16(e.X, 36);
}

// Kind 1 is hit only by a bomb level with it. Kind 2 has no lower bound:
// a bomb anywhere in its column below its top hits it.
bool BombHits(const Enemy& e, bool shooter) {
    if (G.Bomb.Idle) return false;
    if (!(e.X < G.Bomb.X && G.Bomb.X < Add16(e.X, 30))) return false;
    if (shooter) return Sub16(e.Y, 4) < Add16(G.Bomb.Y, 4);
    return G.Bomb.Y < Add16(e.Y, 30) && Sub16(e.Y, 2) < Add16(G.Bomb.Y, 2);
}

// Eight discs of radius 40 a second each, ending in grey: the enemy, the
// projectile and any rock near them are gone. The helicopter is put back
// over the hole.
void Blow(const Enemy& e) {
    Explosion(Add16(e.X, 16), Add16(e.Y, 16), BlastRadius, 0, FrameWait, BlastTone);
    NoSound();
    DrawHeli();
}

// Whether the enemy takes part is decided once, so a rocket and a bomb that
// reach it in the same tick both go off on it.
void CheckEnemy(Enemy& e, bool shooter) {
    if (!e.Active || e.Dead) return;
    if (RocketHits(e)) {
        e.Dead = 1;
        G.Rocket.Idle = 1;
        Blow(e);
    }
    if (BombHits(e, shooter)) {
        e.Dead = 1;
        G.Bomb.Idle = 1;
        Blow(e);
    }
}

}  // namespace

void CheckEnemyHits() {
    for (int i = 1; i <= EnemySlots; ++i) {
        CheckEnemy(G.Enemies1[i], false);
        CheckEnemy(G.Enemies2[i], true);
    }
}
