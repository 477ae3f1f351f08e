/*
 * Encodes a Picture as a whole bitmap file in memory, then writes the bytes in one go. EncodeBmp
 * lays down header, colour table and pixel rows in file order. ColorMap joins the two colour
 * orders: the table reads it forwards, from file index to screen colour, and the pixels go
 * backwards through FileIndexOf.
 */
#include "bmp_writer.h"

#include <fstream>

#include "dos/graph.h"
#include "dos/image_loader.h"

namespace {

// Low byte first, as bitmaps need: 0x1234 goes out as 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The file index whose ColorMap entry is `colour`.
uint8_t FileIndexOf(uint8_t colour) {
    for (uint8_t i = 0; i < 16; ++i) {
        if (ColorMap[i] == colour) return i;
    }
    // A colour that ColorMap lacks becomes index 0.
    return 0;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture) {
    // Two pixels share a byte: width 9 needs 5 bytes and gets 4 * (16 / 8) = 8.
    const uint32_t rowBytes = 4 * ((uint32_t(picture.width) + 7) / 8);
    const uint32_t headerBytes = 14 + 40 + 16 * 4;
    const uint32_t fileBytes = headerBytes + rowBytes * uint32_t(picture.height);
    std::vector<uint8_t> out;
    out.reserve(fileBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, fileBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);
    put32(out, uint32_t(picture.width));
    put32(out, uint32_t(picture.height));
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);  // no compression
    put32(out, rowBytes * uint32_t(picture.height));
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, 16);
    put32(out, 16);
    // The table in file-index order: index i shows what screen colour
    // ColorMap[i] shows in the game's default palette.
    PaletteType defaults = GetDefaultPalette();
    for (int i = 0; i < 16; ++i) {
        uint32_t rgb = HardwareColorRgb(uint8_t(defaults.Colors[ColorMap[i]]));
        out.push_back(uint8_t(rgb));        // blue
        out.push_back(uint8_t(rgb >> 8));   // green
        out.push_back(uint8_t(rgb >> 16));  // red
        out.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < picture.width; ++x) {
            uint8_t index = FileIndexOf(picture.at(x, y) & 15);
            // The even column takes the high half: x = 4 and x = 5 share row[2].
            row[x / 2] |= (x % 2 == 0) ? uint8_t(index << 4) : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool WriteBmp(const std::string& path, const Picture& picture) {
    std::vector<uint8_t> bytes = EncodeBmp(picture);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that did not open ends up here too, since the stream keeps its failed state.
    return bool(file);
}
