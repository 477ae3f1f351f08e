// Previews: pictures written as PNG in the colours the game shows, so the
// data can be looked at without the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bmp_writer.h"

// A picture in true colour, 0xRRGGBB per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    RgbImage() = default;
    RgbImage(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
};

// The picture through the game's default palette, each pixel `scale` times.
RgbImage ToRgb(const Picture& picture, int scale = 1);
// The image made smaller by `factor`, each new pixel the mean of its block.
RgbImage Shrink(const RgbImage& image, int factor);
// Copies `part` into `sheet` with its top-left at (x, y).
void Place(RgbImage& sheet, const RgbImage& part, int x, int y);

std::vector<uint8_t> EncodePng(const RgbImage& image);
bool WritePng(const std::string& path, const RgbImage& image);
// A picture with transparency, 0xAARRGGBB per pixel (not premultiplied).
std::vector<uint8_t> EncodePngWithAlpha(int width, int height, const std::vector<uint32_t>& argb);
bool WritePngWithAlpha(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
