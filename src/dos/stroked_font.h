// Inside the stroked font: the Hershey glyph records it is made of and where
// each code page 866 byte's glyph comes from. Only the run-time and its
// tests use this; game code draws text through graph.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Hershey coordinates: x to the right, y downwards, 0 at the glyph's centre;
// capitals reach from y -12 to the baseline at y 9.
struct HersheyPoint {
    int8_t x;
    int8_t y;
};

struct HersheyGlyph {
    int32_t number = 0;         // the glyph's Hershey number (may be a dummy)
    int8_t left = 0;            // left and right bearing: the glyph's advance
    int8_t right = 0;           // is right - left
    std::vector<std::vector<HersheyPoint>> strokes;  // pen-down polylines
};

// Reads the glyph records of a .jhf font, in the order they stand in the
// file. A record is a 5-character glyph number, a 3-character vertex count
// (the bearings count as one vertex), then that many pairs of characters
// offset from 'R'; " R" lifts the pen. A record whose pairs run on over the
// following lines is joined up; a record cut short by the end of the file
// keeps what it has; a line that is no record is skipped.
std::vector<HersheyGlyph> ParseJhf(std::string_view text);

// Where a byte's glyph is taken from: a .jhf file and its record number,
// counted from 1. False for bytes without a glyph.
struct GlyphSource {
    const char* file;
    int record;
};
bool StrokedGlyphSource(uint8_t byte, GlyphSource& source);

// The stroked font's glyph for a byte, loading the font on first use; null
// when the byte has no glyph or its file could not be read.
const HersheyGlyph* StrokedGlyph(uint8_t byte);
// False when the Roman font could not be read and the 8 x 8 bitmap font
// stands in for the stroked text.
bool StrokedFontAvailable();
