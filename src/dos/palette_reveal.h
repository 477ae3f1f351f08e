// Every full screen is drawn while colours 1 to 15 show black, then shown at
// once by restoring the saved palette.
#pragma once

#include <cstdint>

// Colours 1 to 15 show black; the pixels keep their colour numbers.
void BlackOutPalette();
// n seconds: Delay(40000), n times.
void Pause(uint8_t n);
