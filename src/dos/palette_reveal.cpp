// The black-out before a full screen is drawn, and the long pause.
#include "dos/palette_reveal.h"

#include "dos/crt.h"
#include "dos/graph.h"

namespace {

constexpr uint16_t OneSecond = 40000;  // Delay units

}  // namespace

void BlackOutPalette() {
    for (uint16_t colour = 1; colour <= 15; ++colour) SetPalette(colour, 0);
}

void Pause(uint8_t n) {
    for (uint8_t i = 0; i < n; ++i) Delay(OneSecond);
}
