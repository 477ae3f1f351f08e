// The web build's stand-in for the few zlib calls the game makes: the three
// the console reads its font with, and the CRC-32 of the state dumps and
// the demos' data checksum. The page's file system holds the font already
// unpacked (web/pack_data.sh), and zlib reads a file that is not
// gzip-compressed as it stands; so does this. The CRC is zlib's own
// (the reflected polynomial 0xEDB88320), so dumps match the desktop's.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

using gzFile = std::FILE*;
using uInt = unsigned int;
using uLong = unsigned long;
using Bytef = unsigned char;
#define Z_NULL nullptr

inline gzFile gzopen(const char* path, const char* mode) { return std::fopen(path, mode); }

inline int gzread(gzFile file, void* buffer, unsigned bytes) {
    const size_t got = std::fread(buffer, 1, bytes, file);
    return std::ferror(file) ? -1 : static_cast<int>(got);
}

inline int gzclose(gzFile file) { return std::fclose(file); }

inline uLong crc32(uLong crc, const Bytef* bytes, uInt length) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    if (bytes == nullptr) return 0;
    uint32_t c = static_cast<uint32_t>(crc) ^ 0xFFFFFFFFu;
    for (uInt i = 0; i < length; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
