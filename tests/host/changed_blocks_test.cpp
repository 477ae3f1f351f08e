// Showing frames without a GPU: the changed blocks of a frame, and those
// blocks scaled into the window's pixels inside the letterbox; and which
// OpenGL drivers count as no GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "host/changed_blocks.h"
#include "host/present_path.h"

namespace {

using Picture = std::vector<uint8_t>;

// A picture is one byte per pixel with its rows back to back and no padding, so pixel x,y is at y
// * PictureWidth + x.
Picture Filled(uint8_t colour) { return Picture(PictureWidth * PictureHeight, colour); }

// Nothing is clipped: x + w must stay within PictureWidth and y + h within PictureHeight. A box
// too far right would run on into the start of the next row, one too low past the end of the
// vector.
void Box(Picture& p, int x, int y, int w, int h, uint8_t colour) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) p[static_cast<size_t>(row) * PictureWidth + col] = colour;
    }
}

// An output of `width` x `height` 32-bit pixels, all `fill`.
struct Output {
    Output(int width, int height, uint32_t fill)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}
    // ScaleBlockInto takes raw bytes and a pitch, as a window surface would give them. The pointer
    // holds as long as `pixels` is not resized.
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels.data()); }
    // In bytes, not pixels: a width of 1400 gives 5600, with no padding at the row's end.
    int Pitch() const { return width * 4; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

// Each entry is 0x100 plus its index, so a wrong pixel tells which index was painted. None equals
// the fills 0 and 0xEEEEEE, so an unpainted pixel cannot pass for a painted one.
constexpr uint32_t Colours[16] = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107,
                                  0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F};

TEST(SurfacePresent, ChangedBlocksOfAFrame) {
    const Picture before = Filled(7);
    // The new frame comes first and the one before it second. No block is expected, so no array is
    // given to write into.
    EXPECT_EQ(FindChangedBlocks(before.data(), before.data(), nullptr, nullptr), 0) << "nothing changed";

    // The helicopter moved two pixels right: one block, its columns only.
    Picture moved = before;
    // The box covers columns 102 to 152 now and covered 100 to 150 before. Columns 100, 101, 151
    // and 152 differ while those between are the same in both, yet the block must span 100 to 152.
    // `last` and `right` are inclusive: rows 200 to 230 are the 31 rows of the box.
    Box(moved, 102, 200, 51, 31, 1);
    Picture was = before;
    Box(was, 100, 200, 51, 31, 1);
    PictureBlock blocks[MaxChangedBlocks];
    // An ASSERT, because with fewer blocks found the checks below would read entries that were
    // never filled in.
    ASSERT_EQ(FindChangedBlocks(moved.data(), was.data(), nullptr, blocks), 1);
    EXPECT_EQ(blocks[0].first, 200);
    EXPECT_EQ(blocks[0].last, 230);
    EXPECT_EQ(blocks[0].left, 100);
    EXPECT_EQ(blocks[0].right, 152);

    // Two enemies far apart are two blocks; rows a few apart are one.
    Picture two = before;
    // Rows 20 to 49, then 300 to 329 and 334 to 335. The four unchanged rows 330 to 333 do not
    // split the lower block, which ends at row 335 and column 40 + 30 - 1 = 69. Blocks come from
    // the top down.
    Box(two, 400, 20, 30, 30, 4);
    Box(two, 40, 300, 30, 30, 4);
    Box(two, 40, 334, 30, 2, 4);
    ASSERT_EQ(FindChangedBlocks(two.data(), before.data(), nullptr, blocks), 2);
    EXPECT_EQ(blocks[0].first, 20);
    EXPECT_EQ(blocks[0].left, 400);
    EXPECT_EQ(blocks[1].first, 300);
    EXPECT_EQ(blocks[1].last, 335);
    EXPECT_EQ(blocks[1].right, 69);

    // More runs than blocks: the last block takes in the rest.
    Picture striped = before;
    // Stripes one row high at 0, 20 and so on to 460 make 24 separate runs, each further right
    // than the last. The final one covers columns 460 to 462, so the last block must grow both
    // down and to the right to take it in.
    for (int y = 0; y < PictureHeight; y += 20) Box(striped, y, y, 3, 1, 0);
    ASSERT_EQ(FindChangedBlocks(striped.data(), before.data(), nullptr, blocks), MaxChangedBlocks);
    EXPECT_EQ(blocks[MaxChangedBlocks - 1].last, 460);
    EXPECT_EQ(blocks[MaxChangedBlocks - 1].right, 462);

    // Only the rows said to be drawn on are looked at, and one drawn on
    // with what it held already is no change.
    uint8_t drawn[PictureHeight] = {};
    // One flag per picture row. Rows 190 to 239 are the same in both pictures, and the boxes at 20
    // and 300 go unseen because their rows are not flagged. The null passed above instead has the
    // whole picture compared.
    std::fill(drawn + 190, drawn + 240, uint8_t{1});
    ASSERT_EQ(FindChangedBlocks(two.data(), before.data(), drawn, blocks), 0);
    // The box runs to row 329 but the flags stop at 319, and so must the block.
    std::fill(drawn + 300, drawn + 320, uint8_t{1});
    ASSERT_EQ(FindChangedBlocks(two.data(), before.data(), drawn, blocks), 1);
    EXPECT_EQ(blocks[0].first, 300);
    EXPECT_EQ(blocks[0].last, 319);
}

TEST(SurfacePresent, WholePictureAtTwiceItsSizeInTheLetterbox) {
    Picture picture = Filled(7);
    // The values run past 15 on purpose, as just the low four bits choose the colour: pixel 2
    // holds 26, and 26 & 15 is 10, so it is painted 0x10A.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 13 % 256);
    // Both 1400 / 640 and 1000 / 480 give 2 in whole numbers, so the picture takes 1280 x 960 with
    // borders of 60 at the sides and 20 above and below.
    Output out(1400, 1000, 0xEEEEEE);
    const PictureRect place = LetterboxFor(out.width, out.height);
    // The loop below divides by 2 to get back to picture pixels, which holds at this scale alone.
    ASSERT_EQ(place.w, 1280);
    const PictureRect painted = ScaleBlockInto(picture.data(), Colours, WholePicture, place,
                                               out.Bytes(), out.Pitch());
    EXPECT_EQ(painted.x, place.x);
    EXPECT_EQ(painted.y, place.y);
    EXPECT_EQ(painted.w, place.w);
    EXPECT_EQ(painted.h, place.h);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const bool inside = x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
            // Each picture pixel fills a 2 x 2 square: output pixels 60 and 61 of rows 20 and 21
            // all come from picture pixel 0,0. The border must keep its fill, as painting the
            // picture is not to touch it.
            const uint32_t want =
                inside ? Colours[picture[static_cast<size_t>((y - place.y) / 2) * PictureWidth + (x - place.x) / 2] & 15]
                       : 0xEEEEEE;
            ASSERT_EQ(out.At(x, y), want) << x << "," << y;
        }
    }
}

// Sending only the changed blocks leaves the output as painting the whole
// new frame would, at whole scales and shrunk alike.
TEST(SurfacePresent, ChangedBlocksGiveTheWholeFrame) {
    struct Case {
        int width, height;
    };
    // The first four are whole scales of 1, 2, 2 and 3. The last two shrink the picture, where a
    // block's edge can fall inside an output pixel and must still round as it does when the whole
    // picture is painted.
    const Case cases[] = {{640, 480}, {1280, 1024}, {1920, 1080}, {2000, 1500}, {500, 375}, {321, 999}};
    // The fixed seed gives the same numbers on each run, so a failure can be met again.
    std::mt19937 random(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const PictureRect place = LetterboxFor(c.width, c.height);
        Picture before = Filled(7);
        Box(before, 0, 0, 640, 40, 6);
        Output sent(c.width, c.height, 0);
        // Painted whole once; from here on `sent` gets nothing but changed blocks, so whatever
        // they miss stays stale and shows up in the comparison.
        ScaleBlockInto(before.data(), Colours, WholePicture, place, sent.Bytes(), sent.Pitch());
        for (int frame = 0; frame < 20; ++frame) {
            Picture after = before;
            // The rows the sprites are drawn on, as the game's drawing flags them.
            uint8_t drawn[PictureHeight] = {};
            for (int sprite = 0; sprite < 3; ++sprite) {
                // Sizes are 1 to 60 by 1 to 40. Taking the position modulo the picture's size less
                // the sprite's keeps the box inside, which Box needs.
                const int w = 1 + static_cast<int>(random() % 60), h = 1 + static_cast<int>(random() % 40);
                const int y = static_cast<int>(random() % (PictureHeight - h));
                Box(after, static_cast<int>(random() % (PictureWidth - w)), y, w, h,
                    static_cast<uint8_t>(random() % 16));
                // Each row touched must be flagged, or FindChangedBlocks would pass over it. A
                // sprite may also land on its own colour and change nothing.
                std::fill(drawn + y, drawn + y + h, uint8_t{1});
            }
            PictureBlock blocks[MaxChangedBlocks];
            const int count = FindChangedBlocks(after.data(), before.data(), drawn, blocks);
            for (int i = 0; i < count; ++i) {
                const PictureRect r = ScaleBlockInto(after.data(), Colours, blocks[i], place, sent.Bytes(),
                                                     sent.Pitch());
                EXPECT_GE(r.x, place.x);
                EXPECT_LE(r.x + r.w, place.x + place.w);
            }
            Output whole(c.width, c.height, 0);
            ScaleBlockInto(after.data(), Colours, WholePicture, place, whole.Bytes(), whole.Pitch());
            ASSERT_EQ(sent.pixels, whole.pixels) << "frame " << frame;
            // The next frame has to be compared with the one `sent` now shows.
            before = after;
        }
    }
}

TEST(SurfacePresent, PathsByName) {
    EXPECT_EQ(PresentPathNamed("surface"), PresentPath::Surface);
    // Names match whatever their case. An empty or unknown name gives no value instead of a
    // default, so the caller can tell that nothing was chosen.
    EXPECT_EQ(PresentPathNamed("Renderer"), PresentPath::Renderer);
    EXPECT_EQ(PresentPathNamed(""), std::nullopt);
    EXPECT_EQ(PresentPathNamed("gpu"), std::nullopt);
    EXPECT_EQ(PresentPathName(PresentPath::Surface), "surface");
}

TEST(SurfacePresent, SoftwareOpenGlDrivers) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The word LLVM does not settle it: the AMD driver names it too and is a GPU, while SVGA3D
    // with LLVM counts as software. An empty name counts as software, and virgl as a GPU.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"SVGA3D; build: RELEASE;  LLVM;", true},
        {"zink (lavapipe)", true},
        {"", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SoftwareGlRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
