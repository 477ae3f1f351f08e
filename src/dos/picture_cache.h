// Small pictures kept in memory, so that the enemies and the weapon icon,
// drawn from their files on every tick, are not read from the disk every
// time. A kept picture is used only while its file still holds what was
// kept, which no program can tell from reading the file again:
//
// - It is kept only from a file read completely, which the name reaches as
//   it is spelled (the one an open tries first), and only once some change
//   of it cannot go unseen: either the kernel watches the file and every
//   folder on its way from before it was opened (file_watch.h), or the
//   file's version (device, inode, size, modification and change times)
//   was settled when it was opened (see SettledFileVersion).
// - It is used only while nothing was heard from its watches, or, for a
//   file not watched, while the name still reaches a regular file of that
//   very version. A changed, replaced, renamed or removed file, a directory
//   or a device in its place, or a change of its permissions, is heard of
//   or shows another version or none, and the file is read again: with
//   whatever that reading gives, its errors included.
// - The watches, or the file, are looked at once between two polls of the
//   keyboard (every KeyPressed, ReadKey and Delay): the game sees nothing of
//   the world between them, so a change in that time cannot be told from
//   one made just after. Watches cost one look for all the files; versions
//   one look each.
//
// What it cannot see: a change made through a shared memory map of the file
// (the kernel neither tells of it nor stamps it in time), and, for a file
// not watched, a clock set back to the very nanosecond of a kept change
// time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dos/file_version.h"

// The 30-byte head of a picture as the loader uses it.
struct ImageHead {
    uint32_t pixelOffset;
    int32_t width;
    int16_t rows;  // the height field's low 16 bits
    uint16_t bitsPerPixel;
};

// A stretch of one row whose pixels are all drawn.
struct PixelRun {
    int32_t row;    // of the file, 0 the first stored (the bottom row)
    int32_t first;  // its first pixel
    int32_t length;
};

struct KeptPicture {
    ImageHead head;
    // The pixel data, every row complete (empty for a picture of another
    // depth, whose loading draws nothing).
    std::vector<uint8_t> pixels;
    // Filled in by the loader when first needed: the screen colour of each
    // pixel, row after row as stored, and the runs drawn with the skip
    // index `runsSkip` (-1 while there are none).
    std::vector<uint8_t> colours;
    int32_t runsSkip = -1;
    std::vector<PixelRun> runs;
};

// The largest pixel data kept, in bytes: every sprite and icon, not the
// full-screen pictures, which are drawn once a screen while the palette is
// black.
constexpr int64_t MaxKeptPixelBytes = 32 * 1024;

// The picture kept for `name` while its file still holds it; null when there
// is none or the file changed (it is then forgotten).
KeptPicture* KeptPictureFor(std::string_view name);
// Keeps what the file `name` held, replacing what was kept: its file watched
// in the set of watches `watchSet`, or when that is 0, looked at for
// `version`.
void KeepPicture(std::string_view name, uint64_t watchSet, const FileVersion& version, const ImageHead& head,
                 std::vector<uint8_t> pixels);
// Power-on: nothing kept.
void ForgetKeptPictures();
// For tests: how many pictures are kept now, and how many times since the
// program started a picture was found kept.
int KeptPictureCount();
uint64_t KeptPicturesFound();
