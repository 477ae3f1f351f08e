// Pictures: an uncompressed 4-bit Windows bitmap drawn straight onto the
// screen pixel by pixel.
#pragma once

#include <cstdint>
#include <string_view>

// Screen colour for each 4-bit index of a file: the bitmap order has red in
// bit 0 and blue in bit 2, the screen's colour numbers the other way round.
extern const uint8_t ColorMap[16];

// Draws the picture `name` with its top row on screen row y + 1 and its
// bottom row on row y + height, its left column at x. With `transparent`,
// pixels whose file index is `transColor` are left out. Returns the height
// field (low 16 bits), -1 when the file cannot be opened, -2 when it is not
// 4 bits per pixel. A file that ends too soon is run-time error 100.
int16_t LoadImage(int16_t x, int16_t y, std::string_view name, bool transparent,
                  uint8_t transColor);
