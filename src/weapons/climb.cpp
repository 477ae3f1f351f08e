#include "weapons/climb.h"

#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/graph.h"

namespace {

constexpr uint16_t ClimbStepWait = 100;
constexpr int16_t ChargeRadius = 25;

// Something within 6 rows above one of the two watched columns. Above the
// top of the screen the screen reads as rock, so a climb with nothing over
// it ends there.
bool CeilingClose() {
    const int16_t row = Sub16(G.HeliY, 6);
    return GetPixel(Add16(G.HeliX, 15), row) != BackgroundColor ||
           GetPixel(Add16(G.HeliX, 35), row) != BackgroundColor;
}

// One pixel up, with the climbing picture flickering below the helicopter.
void ClimbStep() {
    EraseHeli();
    G.HeliY = Sub16(G.HeliY, 1);
    DrawHeli();
    PutImage(G.HeliX, Add16(G.HeliY, 35), G.HeliUpSprite, CopyPut);
    Delay(ClimbStepWait);
    // EraseHeli left the fill at background: this clears the picture, the
    // gap above it and the helicopter's lowest row.
    Bar(G.HeliX, Add16(G.HeliY, 30), Add16(G.HeliX, 50), Add16(G.HeliY, 50));
}

}  // namespace

void Climb() {
    // The charge goes off under the helicopter. Drawn in background colour
    // so that it only clears the ground there: whatever fill an earlier step
    // left (a falling bomb's red, the menu's brown) would leave a solid
    // half-disc behind.
    SetFillStyle(SolidFill, BackgroundColor);
    FillEllipse(Add16(G.HeliX, 25), Add16(G.HeliY, 50), ChargeRadius, ChargeRadius);
    do {
        ClimbStep();
    } while (!CeilingClose());
}
