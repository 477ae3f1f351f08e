#include "weapons/rocket.h"

#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "weapons/explosion.h"

namespace {

constexpr int16_t RocketRadius = 10;
constexpr uint16_t RocketFrameWait = 500;
constexpr uint16_t RocketTone = 2000;
constexpr uint16_t RocketStepWait = 50;
constexpr int16_t RocketStep = 2;
// Past these the rocket's box lies wholly beyond the screen edge.
constexpr int16_t RetireRight = 660;
constexpr int16_t RetireLeft = -20;

// The rocket's 19 x 7 box painted over in the fill in force. Every caller
// runs after a flight step, which leaves the fill at solid colour 7.
void EraseRocketBox() {
    Bar(G.Rocket.X, G.Rocket.Y, Add16(G.Rocket.X, 18), Add16(G.Rocket.Y, 6));
}

// Blows up the rocket with the explosion centred at (x, rocket row + 3).
void Burst(int16_t x) {
    G.Rocket.Idle = 1;
    EraseRocketBox();
    Explosion(x, Add16(G.Rocket.Y, 3), RocketRadius, 0, RocketFrameWait, RocketTone);
}

}  // namespace

void FireRocket() {
    if (!G.Rocket.Idle) {
        // A second press blows the rocket up where it is, centred on its
        // left end whichever way it flies.
        Burst(G.Rocket.X);
        NoSound();
        DrawHeli();
        return;
    }
    G.Rocket.X = G.HeliFacing == 0 ? Add16(G.HeliX, 52) : Sub16(G.HeliX, 20);
    G.Rocket.Y = Add16(G.HeliY, 15);
    G.Rocket.Dir = G.HeliFacing;
    G.Rocket.Idle = 0;
}

void MoveRocket() {
    if (G.Rocket.Idle) return;
    Delay(RocketStepWait);
    SetFillStyle(SolidFill, BackgroundColor);
    EraseRocketBox();
    if (G.Rocket.Dir == 0) {
        G.Rocket.X = Add16(G.Rocket.X, RocketStep);
        PutImage(G.Rocket.X, G.Rocket.Y, G.RocketRightSprite, CopyPut);
    } else {
        G.Rocket.X = Sub16(G.Rocket.X, RocketStep);
        PutImage(G.Rocket.X, G.Rocket.Y, G.RocketLeftSprite, CopyPut);
    }
}

// Only the pixel just ahead of the box, on its fourth row, is looked at:
// whatever the rest of the box runs into is drawn over and then wiped by
// the next step, so a grazing rocket cuts a groove.
void CheckRocketImpact() {
    if (G.Rocket.Idle) return;
    const int16_t probeRow = Add16(G.Rocket.Y, 3);
    if (G.Rocket.Dir == 1 && GetPixel(Sub16(G.Rocket.X, 1), probeRow) != BackgroundColor) {
        Burst(G.Rocket.X);
        DrawHeli();
    }
    if (G.Rocket.Dir == 0 && GetPixel(Add16(G.Rocket.X, 19), probeRow) != BackgroundColor) {
        Burst(Add16(G.Rocket.X, 18));
        DrawHeli();
    }
    if (G.Rocket.X > RetireRight) G.Rocket.Idle = 1;
    if (G.Rocket.X < RetireLeft) G.Rocket.Idle = 1;
    NoSound();
}
