// The graphics screen's colour numbers, for the run-time's own drawing code.
// Game code draws through graph.h; the image loader writes here directly
// once it has clipped its rows to the screen itself, the stroked font plots
// through PutPixel, and the run-time presents what stands here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The runs drawn every tick are a few dozen pixels long (a sprite's row is
// 31), for which the compiler's inline block moves (rep movs and stos)
// take longer to start than to run: these move them in overlapping 16, 8,
// 4 or single bytes instead, and leave longer runs to the library.
constexpr size_t LongRun = 64;

inline void CopyPixels(uint8_t* to, const uint8_t* from, size_t count) {
    if (count > LongRun) {
        std::memcpy(to, from, count);
    } else if (count >= 16) {
        for (size_t done = 0; done + 16 < count; done += 16) std::memcpy(to + done, from + done, 16);
        std::memcpy(to + count - 16, from + count - 16, 16);
    } else if (count >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

inline void FillPixels(uint8_t* to, uint8_t colour, size_t count) {
    const uint64_t eight = 0x0101010101010101u * colour;
    const uint32_t four = uint32_t(eight);
    const uint64_t sixteen[2] = {eight, eight};
    if (count > LongRun) {
        std::memset(to, colour, count);
    } else if (count >= 16) {
        for (size_t done = 0; done + 16 < count; done += 16) std::memcpy(to + done, sixteen, 16);
        std::memcpy(to + count - 16, sixteen, 16);
    } else if (count >= 8) {
        std::memcpy(to, &eight, 8);
        std::memcpy(to + count - 8, &eight, 8);
    } else if (count >= 4) {
        std::memcpy(to, &four, 4);
        std::memcpy(to + count - 4, &four, 4);
    } else if (count > 0) {
        to[0] = colour;
        to[count / 2] = colour;
        to[count - 1] = colour;
    }
}
