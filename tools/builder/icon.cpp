/*
 * Turns the helicopter sprite into partly transparent PNG icons, one for each entry of IconSizes.
 * WriteIcons makes a folder for each size and hands the pixels from DrawIcon to the PNG writer.
 * DrawIcon takes its colours from the default palette and averages a grid of samples for each icon
 * pixel, at large and small sizes alike; only the scale and the alignment differ.
 */
#include "icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "dos/graph.h"
#include "png_writer.h"

namespace {

// Transparent wherever it occurs, inside the helicopter's outline as well as around it.
constexpr uint8_t FreeSpace = 7;
// Samples a side within each icon pixel when the sprite is made smaller.
constexpr int Samples = 8;

std::array<uint32_t, 16> DefaultColours() {
    const PaletteType palette = GetDefaultPalette();
    std::array<uint32_t, 16> rgb{};
    for (int i = 0; i < 16; ++i) rgb[i] = HardwareColorRgb(uint8_t(palette.Colors[i]));
    return rgb;
}

}  // namespace

std::vector<uint32_t> DrawIcon(const Picture& sprite, int size) {
    const std::array<uint32_t, 16> rgb = DefaultColours();
    std::vector<uint32_t> icon(size_t(size) * size, 0);
    // A pixel's margin all round; the whole scale where one fits.
    const int room = size - 2;
    // The width alone sets the scale, so the sprite must not be taller than it is wide. A sprite
    // 51 wide at size 128 has room 126 and scale 2.
    const int wholeScale = room / sprite.width;
    const bool whole = size >= 64 && wholeScale >= 1;
    const double scale = whole ? wholeScale : double(room) / sprite.width;
    double left = (size - sprite.width * scale) / 2, top = (size - sprite.height * scale) / 2;
    // An odd remainder would put the edge on half a pixel: 51 columns at size 64 give left 6.5,
    // taken down to 6.
    if (whole) {
        // On the pixel grid, so that no pixel is shared by two colours.
        left = std::floor(left);
        top = std::floor(top);
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The mean of the samples, by their colour's weight of cover.
            uint32_t r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const double u = (x + (sx + 0.5) / Samples - left) / scale;
                    const double v = (y + (sy + 0.5) / Samples - top) / scale;
                    // Tested before the conversion to int, which rounds towards zero and would
                    // turn -0.5 into column 0.
                    if (u < 0 || v < 0 || u >= sprite.width || v >= sprite.height) continue;
                    const uint8_t colour = sprite.at(int(u), int(v)) & 15;
                    if (colour == FreeSpace) continue;
                    const uint32_t c = rgb[colour];
                    r += c >> 16;
                    g += (c >> 8) & 255;
                    b += c & 255;
                    ++covered;
                }
            }
            if (covered == 0) continue;
            // Half cover, 32 of 64 samples, gives alpha 127. The colour is divided by the covered
            // samples alone, so edges fade out without turning darker.
            const uint32_t alpha = covered * 255 / (Samples * Samples);
            icon[size_t(y) * size + x] =
                alpha << 24 | (r / covered) << 16 | (g / covered) << 8 | (b / covered);
        }
    }
    return icon;
}

bool WriteIcons(const Picture& sprite, const std::string& dir, std::string& error) {
    for (int size : IconSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(dir) / sizeName / "apps";
        std::error_code code;
        std::filesystem::create_directories(folder, code);
        const std::string path = (folder / "rotorcave.png").string();
        if (code || !WritePngWithAlpha(path, size, size, DrawIcon(sprite, size))) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
