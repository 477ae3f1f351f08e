// The graphics screen's colour numbers, for the run-time's own drawing code.
// Game code draws through graph.h; the image loader writes here directly
// once it has clipped its rows to the screen itself, the stroked font plots
// through PutPixel, and the run-time presents what stands here.
#pragma once

#include <cstdint>

#include "dos/graph.h"

// 640 x 480 colour numbers 0 to 15, row by row from the top.
extern uint8_t ScreenMemory[ScreenWidth * ScreenHeight];
// One flag a row, set when the row is drawn on: the window then looks only
// at those rows for what changed since the screen was last shown, and a
// menu waiting for a key costs it nothing.
extern uint8_t ScreenRowsDrawn[ScreenHeight];

inline bool OnScreen(int32_t x, int32_t y) {
    return uint32_t(x) < uint32_t(ScreenWidth) && uint32_t(y) < uint32_t(ScreenHeight);
}

inline const uint8_t* ScreenRow(int32_t y) { return ScreenMemory + y * ScreenWidth; }

// Row y (on the screen) to draw on.
inline uint8_t* RowToDraw(int32_t y) {
    ScreenRowsDrawn[y] = 1;
    return ScreenMemory + y * ScreenWidth;
}

// PutPixel without the call: clipped, colour taken modulo 16.
inline void PlotPixel(int32_t x, int32_t y, uint32_t colour) {
    if (OnScreen(x, y)) RowToDraw(y)[x] = uint8_t(colour & 15);
}
