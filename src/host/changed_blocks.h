// How the window host shows a frame without a GPU: it finds the parts of
// the picture that changed since the frame shown, scales just those into
// the window's own pixels inside the letterbox, and sends just those
// rectangles to the desktop. Nothing here touches SDL, so it is checked
// without a window.
#pragma once

#include <cstdint>

#include "host/letterbox.h"

// Picture rows `first` to `last` and, within them, columns `left` to
// `right`, corners included.
struct PictureBlock {
    int first, last, left, right;
};

constexpr PictureBlock WholePicture{0, PictureHeight - 1, 0, PictureWidth - 1};

// More blocks than this in one frame are merged into the last one.
constexpr int MaxChangedBlocks = 8;

// The blocks in which two 640 x 480 pictures of colour numbers differ, top
// to bottom: each run of changed rows (runs a few rows apart count as one)
// with the columns that changed in it. Only the rows flagged in `rowsDrawn`
// are compared (every row when it is null). Returns how many; 0 when the
// pictures are the same.
int FindChangedBlocks(const uint8_t* pixels, const uint8_t* shown, const uint8_t* rowsDrawn,
                      PictureBlock blocks[MaxChangedBlocks]);

// The output pixels that show `block` when the picture fills `place` (a
// letterbox from LetterboxFor): each output pixel shows the picture pixel
// under its centre. Empty (w or h 0) when the picture is shrunk so far that
// no output pixel falls on the block.
PictureRect OutputRectOf(const PictureBlock& block, const PictureRect& place);

// Paints `block` of the picture (colour numbers; only their low four bits
// count) into an output of 32-bit pixels, `pitch` bytes a row, where the
// picture fills `place`; `colours` holds the output's own pixel value of
// each colour number. Returns the output pixels it painted (OutputRectOf).
PictureRect ScaleBlockInto(const uint8_t* pixels, const uint32_t colours[16],
                           const PictureBlock& block, const PictureRect& place,
                           uint8_t* output, int pitch);

// The same from the output's own pixel values of the block's rows: `values`
// holds rows `block.first` to `block.last`, each 640 values (the window
// host's notes, painted over the picture, go this way).
PictureRect ScaleValuesInto(const uint32_t* values, const PictureBlock& block, const PictureRect& place,
                            uint8_t* output, int pitch);
