// The built-in 8 x 8 bitmap font: printable ASCII only. It is the graphics
// screen's default font and stands in for the stroked font and the console
// font when their files cannot be read.
#pragma once

#include <cstdint>

constexpr int BitmapGlyphSize = 8;

// The 8 rows of a glyph, top first, the leftmost pixel in the high bit; null
// for a byte the font has no glyph for (it shows as a blank).
const uint8_t* BitmapGlyph(uint8_t byte);
