// The graphics screen's colour numbers, for the platform's own drawing code.
// Game code draws through graph.h; the image loader writes here directly
// once it has clipped its rows to the screen itself, the stroked font plots
// through PutPixel, and the platform presents what stands here.
#pragma once

#include <cstdint>

#include "display/graph.h"

// 640 x 480 colour numbers 0 to 15, row by row from the top.
extern uint8_t ScreenMemory[ScreenWidth * ScreenHeight];

inline bool OnScreen(int32_t x, int32_t y) {
    return uint32_t(x) < uint32_t(ScreenWidth) && uint32_t(y) < uint32_t(ScreenHeight);
}

inline uint8_t* ScreenRow(int32_t y) { return ScreenMemory + y * ScreenWidth; }

// PutPixel without the call: clipped, colour taken modulo 16.
inline void PlotPixel(int32_t x, int32_t y, uint32_t colour) {
    if (OnScreen(x, y)) ScreenRow(y)[x] = uint8_t(colour & 15);
}
