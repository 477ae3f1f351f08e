#include "host/changed_blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Runs of changed rows this close together are sent as one rectangle: a
// few unchanged rows cost less to send again than another rectangle.
constexpr int JoinGapRows = 4;

// The first output pixel (of `outputSize` across `pictureSize`) whose
// centre falls on picture pixel `n` or beyond: the least d with
// (2d + 1) * pictureSize / (2 * outputSize) >= n.
int FirstOutputPixel(int n, int pictureSize, int outputSize) {
    const long long need = 2LL * n * outputSize - pictureSize;
    if (need <= 0) return 0;
    return static_cast<int>((need + 2LL * pictureSize - 1) / (2LL * pictureSize));
}

// The picture pixel under the centre of output pixel `d`.
int PicturePixelUnder(int d, int pictureSize, int outputSize) {
    return static_cast<int>((2LL * d + 1) * pictureSize / (2LL * outputSize));
}

}  // namespace

int FindChangedBlocks(const uint8_t* pixels, const uint8_t* shown, const uint8_t* rowsDrawn,
                      PictureBlock blocks[MaxChangedBlocks]) {
    int count = 0;
    for (int y = 0; y < PictureHeight; ++y) {
        if (rowsDrawn && !rowsDrawn[y]) continue;
        const size_t at = static_cast<size_t>(y) * PictureWidth;
        const uint8_t* now = pixels + at;
        const uint8_t* before = shown + at;
        if (std::memcmp(now, before, PictureWidth) == 0) continue;
        int left = 0, right = PictureWidth - 1;
        while (now[left] == before[left]) ++left;
        while (now[right] == before[right]) --right;
        PictureBlock* last = count > 0 ? &blocks[count - 1] : nullptr;
        if (last && (y - last->last <= JoinGapRows + 1 || count == MaxChangedBlocks)) {
            last->last = y;
            last->left = std::min(last->left, left);
            last->right = std::max(last->right, right);
        } else {
            blocks[count++] = PictureBlock{y, y, left, right};
        }
    }
    return count;
}

PictureRect OutputRectOf(const PictureBlock& block, const PictureRect& place) {
    const int x0 = FirstOutputPixel(block.left, PictureWidth, place.w);
    const int x1 = FirstOutputPixel(block.right + 1, PictureWidth, place.w);
    const int y0 = FirstOutputPixel(block.first, PictureHeight, place.h);
    const int y1 = FirstOutputPixel(block.last + 1, PictureHeight, place.h);
    return PictureRect{place.x + x0, place.y + y0, x1 - x0, y1 - y0};
}

namespace {

// The scaling itself; `valueAt(row, column)` gives the output's pixel value
// of a picture pixel.
template <typename ValueAt>
PictureRect ScaleInto(const PictureBlock& block, const PictureRect& place, uint8_t* output, int pitch,
                      ValueAt valueAt) {
    const PictureRect out = OutputRectOf(block, place);
    if (out.w <= 0 || out.h <= 0) return out;
    // At a whole scale every picture pixel is `scale` output pixels wide.
    const int scale = place.w % PictureWidth == 0 ? place.w / PictureWidth : 0;
    const auto rowAt = [&](int y) {
        return reinterpret_cast<uint32_t*>(output + static_cast<std::ptrdiff_t>(y) * pitch) + out.x;
    };
    int pictureRowBefore = -1;
    for (int y = out.y; y < out.y + out.h; ++y) {
        uint32_t* row = rowAt(y);
        const int pictureRow = PicturePixelUnder(y - place.y, PictureHeight, place.h);
        if (pictureRow == pictureRowBefore) {
            // The same picture row again, as the row above shows it.
            std::memcpy(row, rowAt(y - 1), static_cast<size_t>(out.w) * sizeof(uint32_t));
            continue;
        }
        pictureRowBefore = pictureRow;
        if (scale > 0) {
            uint32_t* to = row;
            for (int x = block.left; x <= block.right; ++x) {
                const uint32_t colour = valueAt(pictureRow, x);
                for (int i = 0; i < scale; ++i) *to++ = colour;
            }
        } else {
            for (int x = 0; x < out.w; ++x) {
                row[x] = valueAt(pictureRow, PicturePixelUnder(out.x - place.x + x, PictureWidth, place.w));
            }
        }
    }
    return out;
}

}  // namespace

PictureRect ScaleBlockInto(const uint8_t* pixels, const uint32_t colours[16],
                           const PictureBlock& block, const PictureRect& place,
                           uint8_t* output, int pitch) {
    return ScaleInto(block, place, output, pitch, [&](int row, int column) {
        return colours[pixels[static_cast<size_t>(row) * PictureWidth + column] & 15];
    });
}

PictureRect ScaleValuesInto(const uint32_t* values, const PictureBlock& block, const PictureRect& place,
                            uint8_t* output, int pitch) {
    return ScaleInto(block, place, output, pitch, [&](int row, int column) {
        return values[static_cast<size_t>(row - block.first) * PictureWidth + column];
    });
}
