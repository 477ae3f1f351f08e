// Picture files written byte by byte, broken ones included: the 30-byte head
// the loader reads, filler, and 4-bit pixel data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline void Put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The 30 bytes the game reads.
inline std::string Head(uint32_t width, uint32_t height, uint16_t bits, uint32_t offset) {
    std::string out = "BM";
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bits);
    return out;
}

// The head, then filler up to the pixel data.
inline std::string RawImage(uint32_t width, uint32_t height, const std::string& pixels, uint16_t bits = 4,
                            uint32_t offset = 118) {
    std::string out = Head(width, height, bits, offset);
    if (offset > out.size()) out.append(offset - out.size(), char(0x99));
    return out + pixels;
}

// Packs 4-bit indexes, two to a byte, high half first.
inline std::string Nibbles(const std::vector<uint8_t>& indexes) {
    std::string out((indexes.size() + 1) / 2, '\0');
    for (size_t i = 0; i < indexes.size(); ++i) {
        out[i / 2] = char(uint8_t(out[i / 2]) | (i % 2 == 0 ? indexes[i] << 4 : indexes[i]));
    }
    return out;
}
