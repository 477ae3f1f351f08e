// The rockets of the second kind of enemy. Rocket i belongs to Enemies2[i]:
// fired only level with the helicopter, flying 2 pixels a tick through
// anything, and only the screen's far margins end a flight. They hurt the
// helicopter only through the crash test, which sees their picture.
#include "enemies/enemy_rockets.h"

#include <cstdint>

#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/graph.h"

namespace {

constexpr uint16_t StepWait = 50;
constexpr int16_t Step = 2;
// Launch places: clear of the enemy's box by 4 pixels either side, level
// with the middle of the helicopter.
constexpr int16_t LaunchLeft = -22;
constexpr int16_t LaunchRight = 34;
constexpr int16_t LaunchDrop = 15;
// Beyond these the picture lies wholly off the screen.
constexpr int16_t RetireRight = 680;
constexpr int16_t RetireLeft = -40;

}  // namespace

// Nothing is drawn here: the first step, in the next tick, paints its bar
// over the launch place before the picture goes there.
void EnemiesFire() {
    for (int i = 1; i <= EnemySlots; ++i) {
        const Enemy& e = G.Enemies2[i];
        Projectile& r = G.EnemyRockets[i];
        if (!e.Active || e.Dead || !r.Idle || e.Y != G.HeliY) continue;
        if (e.X > G.HeliX) {
            r.Dir = 1;
            r.X = Add16(e.X, LaunchLeft);
            r.Y = Add16(e.Y, LaunchDrop);
            r.Idle = 0;
        }
        if (e.X < G.HeliX) {
            r.Dir = 0;
            r.X = Add16(e.X, LaunchRight);
            r.Y = Add16(e.Y, LaunchDrop);
            r.Idle = 0;
        }
    }
}

// The bar is two pixels wider than the picture and painted wherever the
// rocket is, so a rocket cuts a groove 7 rows high through rock, and the
// picture is copied whole, its grey included.
void MoveEnemyRockets() {
    for (int i = 1; i <= EnemySlots; ++i) {
        Projectile& r = G.EnemyRockets[i];
        if (r.Idle) continue;
        Delay(StepWait);
        SetFillStyle(SolidFill, BackgroundColor);
        Bar(r.X, r.Y, Add16(r.X, 20), Add16(r.Y, 6));
        if (r.Dir == 1) r.X = Sub16(r.X, Step);
        if (r.Dir == 0) r.X = Add16(r.X, Step);
        PutImage(r.X, r.Y, G.EnemyRocketSprite, CopyPut);
    }
}

// The picture is left where it is: it no longer shows on the screen.
void RetireEnemyRockets() {
    for (int i = 1; i <= EnemySlots; ++i) {
        Projectile& r = G.EnemyRockets[i];
        if (r.Idle) continue;
        if (r.X > RetireRight) r.Idle = 1;
        if (r.X < RetireLeft) r.Idle = 1;
    }
}
