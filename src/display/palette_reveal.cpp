// The black-out before a full screen is drawn, and the long pause.
#include "display/palette_reveal.h"

#include "display/crt.h"
#include "display/graph.h"

namespace {

constexpr uint16_t OneSecond = 40000;  // Delay units

}  // namespace

void BlackOutPalette() {
    for (uint16_t colour = 1; colour <= 15; ++colour) SetPalette(colour, 0);
}

void Pause(uint8_t n) {
    for (uint8_t i = 0; i < n; ++i) Delay(OneSecond);
}
