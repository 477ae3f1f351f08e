// Where the window host puts the 640 x 480 picture: the window's size on
// the desktop and the letterbox inside a window of any size. Sizes are real
// pixels of the output, not the desktop's scaled coordinates.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"


// The largest whole scale at which the picture fits in `width` x `height`
// pixels; at least 1.
int IntegerScaleFor(int width, int height);

struct PictureRect {
    int x, y, w, h;
};
// The picture in an output of `width` x `height` pixels: the largest whole
// scale that fits, centred, black bars around it. An output smaller than
// the picture shows it shrunk to fit, keeping its shape.
PictureRect LetterboxFor(int width, int height);

// Paints rows `first` to `last` of a 640 x 480 picture of colour numbers
// (only their low four bits count) as 32-bit ARGB pixels through `rgb`
// (16 colours as 0xRRGGBB, shown opaque). `target` is where row `first`
// goes; each row is `pitch` bytes on from the one before.
void PaintRows(const uint8_t* pixels, const uint32_t rgb[16], int first, int last,
               uint8_t* target, int pitch);

// Whether SDL's video driver `driver` gives a window a player can see. With
// no display SDL quietly falls back to its invisible drivers ("offscreen",
// "dummy"); they count only when `asked` (SDL_VIDEODRIVER, a name or a
// comma-separated list) names them.
bool VideoDriverShowsWindow(std::string_view driver, std::string_view asked);
