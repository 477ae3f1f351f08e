// Writes pictures in the game's image format: an uncompressed 4-bit bitmap
// whose rows, bottom row first, are padded to 4 x ceil(width / 8) bytes.
// It is the exact inverse of LoadImage: a picture written here and loaded
// back gives the same colour numbers everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // screen colour numbers, row by row from the top

    Picture() = default;
    Picture(int w, int h, uint8_t fill = 7) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// The whole file: header, a 16-entry colour table in the standard bitmap
// order (so ordinary viewers show the game's colours) and the pixels.
std::vector<uint8_t> EncodeBmp(const Picture& picture);
// Writes the file; false when it cannot be written.
bool WriteBmp(const std::string& path, const Picture& picture);
