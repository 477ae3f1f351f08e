#include "weapons/climb.h"

#include "core/game_state.h"
#include "display/crt.h"
#include "display/graph.h"

namespace {

constexpr uint16_t ClimbStepWait = 100;
constexpr int16_t ChargeRadius = 25;

// Something within 6 rows above one of the two watched columns. Above the
// top of the screen the screen reads as rock, so a climb with nothing over
// it ends there.
bool CeilingClose() {
    const int16_t row = int16_t(G.HeliY - 6);
    return GetPixel(int16_t(G.HeliX + 15), row) != BackgroundColor ||
           GetPixel(int16_t(G.HeliX + 35), row) != BackgroundColor;
}

// One pixel up, with the climbing picture flickering below the helicopter.
void ClimbStep() {
    EraseHeli();
    G.HeliY = int16_t(G.HeliY - 1);
    DrawHeli();
    PutImage(G.HeliX, int16_t(G.HeliY + 35), G.HeliUpSprite, CopyPut);
    Delay(ClimbStepWait);
    // EraseHeli left the fill at background: this clears the picture, the
    // gap above it and the helicopter's lowest row.
    Bar(G.HeliX, int16_t(G.HeliY + 30), int16_t(G.HeliX + 50), int16_t(G.HeliY + 50));
}

}  // namespace

void Climb() {
    // The charge goes off under the helicopter. Drawn in background colour
    // so that it only clears the ground there: whatever fill an earlier step
    // left (a falling bomb's red, the menu's brown) would leave a solid
    // half-disc behind.
    SetFillStyle(SolidFill, BackgroundColor);
    FillEllipse(int16_t(G.HeliX + 25), int16_t(G.HeliY + 50), ChargeRadius, ChargeRadius);
    do {
        ClimbStep();
    } while (!CeilingClose());
}
