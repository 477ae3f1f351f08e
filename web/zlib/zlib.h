// The web build's stand-in for the three zlib calls the console reads its
// font with. The page's file system holds the font already unpacked
// (web/pack_data.sh), and zlib reads a file that is not gzip-compressed as
// it stands; so does this.
#pragma once

#include <cstdio>

using gzFile = std::FILE*;

inline gzFile gzopen(const char* path, const char* mode) { return std::fopen(path, mode); }

inline int gzread(gzFile file, void* buffer, unsigned bytes) {
    const size_t got = std::fread(buffer, 1, bytes, file);
    return std::ferror(file) ? -1 : static_cast<int>(got);
}

inline int gzclose(gzFile file) { return std::fclose(file); }
