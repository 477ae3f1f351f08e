#include "weapons/bomb.h"

#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "weapons/explosion.h"

namespace {

constexpr int16_t BombRadius = 5;
constexpr int16_t BlastRadius = 20;
constexpr int16_t FallStep = 2;
constexpr uint16_t FallWait = 100;
constexpr uint16_t BombColour = 4;
// A bomb that lands goes off quicker and lower than one set off in the air.
constexpr uint16_t ImpactFrameWait = 300;
constexpr uint16_t ImpactTone = 1000;
constexpr uint16_t DetonationFrameWait = 500;
constexpr uint16_t DetonationTone = 2000;

// The blast centre lies 3 rows below the bomb's centre.
int16_t BlastRow() { return Add16(G.Bomb.Y, 3); }

}  // namespace

void DropBomb() {
    if (!G.Bomb.Idle) {
        // A second press sets the bomb off where it is. The blast covers the
        // bomb; the helicopter is left as the blast leaves it.
        G.Bomb.Idle = 1;
        Explosion(G.Bomb.X, BlastRow(), BlastRadius, 0, DetonationFrameWait, DetonationTone);
        NoSound();
        return;
    }
    G.Bomb.X = Add16(G.HeliX, 25);
    G.Bomb.Y = Add16(G.HeliY, 37);
    G.Bomb.Idle = 0;
}

// Leaves the fill at solid red.
void MoveBomb() {
    if (G.Bomb.Idle) return;
    Delay(FallWait);
    SetFillStyle(SolidFill, BackgroundColor);
    FillEllipse(G.Bomb.X, G.Bomb.Y, BombRadius, BombRadius);
    G.Bomb.Y = Add16(G.Bomb.Y, FallStep);
    SetFillStyle(SolidFill, BombColour);
    FillEllipse(G.Bomb.X, G.Bomb.Y, BombRadius, BombRadius);
}

// Only the centre column, two rows below the bomb's lowest row, is looked
// at: ground beside it is drawn over and wiped as the bomb falls past.
void CheckBombImpact() {
    if (G.Bomb.Idle) return;
    if (GetPixel(G.Bomb.X, Add16(G.Bomb.Y, 7)) == BackgroundColor) return;
    G.Bomb.Idle = 1;
    Explosion(G.Bomb.X, BlastRow(), BlastRadius, 1, ImpactFrameWait, ImpactTone);
    NoSound();
    DrawHeli();
}
