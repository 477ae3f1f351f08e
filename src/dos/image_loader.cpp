// Pictures: the 30-byte head of an uncompressed 4-bit bitmap, then its rows,
// bottom row first, drawn straight onto the screen. The pixel data is read in
// large blocks, but what is drawn, and where a short file stops, is exactly
// what reading it a byte at a time and drawing each pixel with PutPixel
// gives. Small pictures are kept in memory while their files stay as they
// were (picture_cache.h), with each run of drawn pixels decoded once.
#include "dos/image_loader.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "dos/dos.h"
#include "dos/file_watch.h"
#include "dos/graph.h"
#include "dos/picture_cache.h"
#include "dos/screen_memory.h"

const uint8_t ColorMap[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

namespace {

constexpr uint16_t HeadBytes = 30;
constexpr uint16_t ReadPastEnd = 100;
// No 4-bit index equals it: every pixel is drawn.
constexpr uint16_t NothingSkipped = 17;
constexpr uint32_t BlockBytes = 1u << 18;

uint8_t PixelBlock[BlockBytes];

uint32_t Little32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

ImageHead DecodeHead(const uint8_t (&head)[HeadBytes]) {
    ImageHead result;
    result.pixelOffset = Little32(head + 10);
    result.width = int32_t(Little32(head + 18));
    result.rows = int16_t(uint16_t(Little32(head + 22)));
    result.bitsPerPixel = uint16_t(head[28] | head[29] << 8);
    return result;
}

// (width div 8) x 4, plus 4 when width mod 8 is not 0; the division
// truncates towards zero, so a negative width gives 4, 0 or less.
int64_t RowBytes(int32_t width) {
    return int64_t(width / 8) * 4 + (width % 8 != 0 ? 4 : 0);
}

// Where the next byte of pixel data goes.
struct Pen {
    int16_t x;
    int16_t row;        // screen row of the image row being read
    int64_t byteInRow;  // bytes of this row already read
};

uint8_t Nibble(const uint8_t* bytes, int64_t pixel) {
    uint8_t b = bytes[pixel >> 1];
    return (pixel & 1) ? (b & 15) : (b >> 4);
}

// Draws the pixels held by `count` bytes of one image row, the first of them
// being byte number `pen.byteInRow` of the row. Pixel p of the row lies in
// screen column x + p, counted in 16 bits as the pen column always was.
void DrawRowBytes(const Pen& pen, int32_t width, uint16_t skip, const uint8_t* bytes,
                  int64_t count) {
    if (pen.row < 0 || pen.row >= ScreenHeight) return;
    const int64_t first = pen.byteInRow * 2;
    const int64_t end = std::min<int64_t>(first + count * 2, width);
    if (end <= first) return;
    uint8_t* screenRow = RowToDraw(pen.row);
    const int64_t x = pen.x;
    if (x + end - 1 <= INT16_MAX) {
        // The column never wraps: only one stretch of the row is on screen.
        const int64_t from = std::max<int64_t>(first, -x);
        const int64_t to = std::min<int64_t>(end, ScreenWidth - x);
        for (int64_t p = from; p < to; ++p) {
            uint8_t index = Nibble(bytes, p - first);
            if (index != skip) screenRow[x + p] = ColorMap[index];
        }
        return;
    }
    for (int64_t p = first; p < end; ++p) {
        int16_t column = int16_t(uint16_t(x + p));
        uint8_t index = Nibble(bytes, p - first);
        if (index != skip && column >= 0 && column < ScreenWidth) screenRow[column] = ColorMap[index];
    }
}

// Hands a block of pixel data to the rows it belongs to.
void DrawBlock(Pen& pen, int64_t rowBytes, int32_t width, uint16_t skip, const uint8_t* bytes,
               int64_t count) {
    while (count > 0) {
        const int64_t take = std::min(count, rowBytes - pen.byteInRow);
        DrawRowBytes(pen, width, skip, bytes, take);
        bytes += take;
        count -= take;
        pen.byteInRow += take;
        if (pen.byteInRow == rowBytes) {
            pen.byteInRow = 0;
            pen.row = int16_t(pen.row - 1);
        }
    }
}

// The pixels usually follow the head closely: reading up to them, from what
// the file's buffer already holds, spares a seek on every picture drawn (the
// enemies and the icon are drawn every tick). A file that ends before them
// is left at its end, as a seek past the end would leave it.
void MoveToPixels(RecordFile& file, uint32_t pixelOffset) {
    if (pixelOffset >= HeadBytes && pixelOffset - HeadBytes <= BlockBytes) {
        BlockRead(file, PixelBlock, pixelOffset - HeadBytes);
    } else {
        Seek(file, int32_t(pixelOffset));
    }
}

// --- Kept pictures.

// Whether the picture's rows and columns at (x, y) are counted without the
// 16-bit pen ever wrapping round, so that each run of a row lands in one
// stretch of one screen row.
bool DrawnWithoutWrapping(const ImageHead& head, int16_t x, int16_t y) {
    return head.width >= 1 && int32_t(y) + head.rows <= INT16_MAX &&
           int64_t(x) + head.width - 1 <= INT16_MAX;
}

void DecodeColours(KeptPicture& picture) {
    const int32_t width = picture.head.width;
    const int64_t rowBytes = RowBytes(width);
    picture.colours.resize(size_t(picture.head.rows) * size_t(width));
    uint8_t* out = picture.colours.data();
    for (int32_t row = 0; row < picture.head.rows; ++row) {
        const uint8_t* bytes = picture.pixels.data() + row * rowBytes;
        for (int32_t p = 0; p < width; ++p) *out++ = ColorMap[Nibble(bytes, p)];
    }
}

void FindRuns(KeptPicture& picture, uint16_t skip) {
    const int32_t width = picture.head.width;
    const int64_t rowBytes = RowBytes(width);
    picture.runs.clear();
    for (int32_t row = 0; row < picture.head.rows; ++row) {
        const uint8_t* bytes = picture.pixels.data() + row * rowBytes;
        int32_t p = 0;
        while (p < width) {
            while (p < width && Nibble(bytes, p) == skip) ++p;
            const int32_t first = p;
            while (p < width && Nibble(bytes, p) != skip) ++p;
            if (p > first) picture.runs.push_back({row, first, p - first});
        }
    }
    picture.runsSkip = skip;
}

// Each run copied onto the part of its screen row that is on the screen.
void DrawRuns(KeptPicture& picture, int16_t x, int16_t y, uint16_t skip) {
    if (picture.colours.empty()) DecodeColours(picture);
    if (picture.runsSkip != skip) FindRuns(picture, skip);
    const int32_t width = picture.head.width;
    const int32_t bottom = int32_t(y) + picture.head.rows;
    for (const PixelRun& run : picture.runs) {
        const int32_t screenRow = bottom - run.row;
        if (screenRow < 0 || screenRow >= ScreenHeight) continue;
        const int32_t start = x + run.first;
        const int32_t from = std::max<int32_t>(start, 0);
        const int32_t to = std::min<int32_t>(start + run.length, ScreenWidth);
        if (from >= to) continue;
        const uint8_t* colours = picture.colours.data() + size_t(run.row) * size_t(width) + (from - x);
        CopyPixels(RowToDraw(screenRow) + from, colours, size_t(to - from));
    }
}

int16_t DrawKept(KeptPicture& picture, int16_t x, int16_t y, uint16_t skip) {
    const ImageHead& head = picture.head;
    if (head.bitsPerPixel != 4) return -2;
    if (picture.pixels.empty()) return head.rows;
    if (DrawnWithoutWrapping(head, x, y)) {
        DrawRuns(picture, x, y, skip);
    } else {
        Pen pen{x, int16_t(y + head.rows), 0};
        DrawBlock(pen, RowBytes(head.width), head.width, skip, picture.pixels.data(),
                  int64_t(picture.pixels.size()));
    }
    return head.rows;
}

// --- Reading the file.

[[noreturn]] void StopShort(RecordFile& file, std::string_view name) {
    Close(file);
    RunError(ReadPastEnd, name);
}

// A file that may be kept: settled, the one its name reaches as spelled, and
// small.
bool MayKeep(std::string_view name, const ImageHead& head, const FileVersion& version) {
    FileVersion spelled;
    return SpelledFileVersion(name, spelled) && spelled == version &&
           (head.bitsPerPixel != 4 || int64_t(std::max<int16_t>(head.rows, 0)) *
                                              std::max<int64_t>(RowBytes(head.width), 0) <=
                                          MaxKeptPixelBytes);
}

// Reads the pixel data block by block, drawing each as it comes; what was
// read is also handed to `kept` when it is not null.
void DrawFromFile(RecordFile& file, std::string_view name, const ImageHead& head, Pen pen,
                  uint16_t skip, std::vector<uint8_t>* kept) {
    const int64_t rowBytes = RowBytes(head.width);
    MoveToPixels(file, head.pixelOffset);
    if (head.rows < 1 || rowBytes <= 0) return;
    int64_t remaining = int64_t(head.rows) * rowBytes;
    while (remaining > 0) {
        const uint32_t wanted = uint32_t(std::min<int64_t>(remaining, BlockBytes));
        const uint32_t got = BlockRead(file, PixelBlock, wanted);
        DrawBlock(pen, rowBytes, head.width, skip, PixelBlock, got);
        if (kept != nullptr) kept->insert(kept->end(), PixelBlock, PixelBlock + got);
        remaining -= got;
        if (got < wanted) StopShort(file, name);
    }
}

}  // namespace

int16_t LoadImage(int16_t x, int16_t y, std::string_view name, bool transparent,
                  uint8_t transColor) {
    const uint16_t skip = transparent ? transColor : NothingSkipped;
    if (KeptPicture* kept = KeptPictureFor(name)) return DrawKept(*kept, x, y, skip);

    // Watched, and otherwise its version looked at, before anything is
    // read, so that what is read is what was watched or looked at, or a
    // later version, never an earlier one.
    const uint64_t watchSet = WatchBeforeOpening(name);
    // One open serves the head and the pixels.
    RecordFile file;
    Assign(file, name);
    Reset(file, 1);
    if (IOResult() != 0) return -1;
    FileVersion version;
    const bool settled = SettledFileVersion(file, version);
    uint8_t headBytes[HeadBytes];
    if (BlockRead(file, headBytes, HeadBytes) != HeadBytes) StopShort(file, name);
    const ImageHead head = DecodeHead(headBytes);
    const bool keep = (watchSet != 0 || settled) && MayKeep(name, head, version);
    if (head.bitsPerPixel != 4) {
        Close(file);
        if (keep) KeepPicture(name, watchSet, version, head, {});
        return -2;
    }

    std::vector<uint8_t> pixels;
    DrawFromFile(file, name, head, Pen{x, int16_t(y + head.rows), 0}, skip, keep ? &pixels : nullptr);
    Close(file);
    if (keep) KeepPicture(name, watchSet, version, head, std::move(pixels));
    return head.rows;
}
