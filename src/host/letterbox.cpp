/*
 * Fits the 640 x 480 picture into an output of a given size, turns colour numbers into ARGB
 * pixels, and judges from a driver's name whether its window can be seen. The functions keep no
 * state between calls. PaintRows writes the picture at its own size and knows nothing of the
 * rectangle LetterboxFor gives.
 */
#include "host/letterbox.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

int IntegerScaleFor(int width, int height) {
    // The tighter side decides: 1920 x 1080 gives 3 and 2, so 2. A smaller output gives 0, raised
    // to 1.
    return std::max(1, std::min(width / PictureWidth, height / PictureHeight));
}

PictureRect LetterboxFor(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    int w = PictureWidth * IntegerScaleFor(width, height);
    int h = PictureHeight * IntegerScaleFor(width, height);
    if (w > width || h > height) {
        // Too small for the picture at all: shrink it, keeping 4:3.
        if (width * PictureHeight <= height * PictureWidth) {
            w = width;
            h = width * PictureHeight / PictureWidth;
        } else {
            h = height;
            w = height * PictureWidth / PictureHeight;
        }
    }
    return PictureRect{(width - w) / 2, (height - h) / 2, w, h};
}

void PaintRows(const uint8_t* pixels, const uint32_t rgb[16], int first, int last,
               uint8_t* target, int pitch) {
    // Two pixels at a time through a table of every pair of colours.
    uint64_t pairs[256];
    for (int i = 0; i < 256; ++i) {
        // The low half is the left pixel, which memcpy below puts first on a little-endian
        // machine.
        pairs[i] = (0xFF000000u | (rgb[i & 15] & 0xFFFFFFu)) |
                   uint64_t{0xFF000000u | (rgb[i >> 4] & 0xFFFFFFu)} << 32;
    }
    for (int y = first; y <= last; ++y) {
        // The target counts rows from `first`, the source from the picture's top.
        uint8_t* row = target + static_cast<std::ptrdiff_t>(y - first) * pitch;
        const uint8_t* source = pixels + static_cast<size_t>(y) * PictureWidth;
        for (int x = 0; x < PictureWidth; x += 2) {
            const uint64_t two = pairs[(source[x] & 15) | (source[x + 1] & 15) << 4];
            std::memcpy(row + x * 4, &two, sizeof two);
        }
    }
}

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool ListNames(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Without a comma this takes the whole rest of the list.
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (SameName(item, name)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool VideoDriverShowsWindow(std::string_view driver, std::string_view asked) {
    static constexpr std::string_view invisible[] = {"offscreen", "dummy", "evdev"};
    for (std::string_view name : invisible) {
        if (SameName(driver, name)) return ListNames(asked, driver);
    }
    return !driver.empty();
}
