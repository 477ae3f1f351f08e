// Where the window host puts the picture, and which video drivers count as
// a window.
#include <gtest/gtest.h>

#include "host/letterbox.h"

#include <cstring>
#include <vector>

namespace {

TEST(SdlScreen, LargestWholeScaleThatFits) {
    struct Case {
        int width, height, scale;
    };
    // The scale is the smaller of width / 640 and height / 480 in whole numbers, and at least 1:
    // 2560 x 1440 gives 4 and 3, so 3. One pixel short loses a step, as 1279 x 960 shows. A window
    // smaller than the picture also gets 1, so this number alone does not say that the picture
    // fits.
    const Case cases[] = {
        {640, 480, 1},    {1279, 960, 1},   {1280, 959, 1},  {1280, 960, 2},
        {1920, 1080, 2},  {1920, 1440, 3},  {2560, 1440, 3}, {3840, 2160, 4},
        {5120, 2880, 6},  {100, 100, 1},    {0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntegerScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

TEST(SdlScreen, LetterboxCentresThePictureAtAWholeScale) {
    struct Case {
        int width, height;
        PictureRect rect;
    };
    // What is left over is halved: at 1000 x 1000 the scale is 1, so x is (1000 - 640) / 2 = 180
    // and y is (1000 - 480) / 2 = 260. At 320 x 480 the width is the tighter side, so the picture
    // is halved to 320 x 240 with 120 rows above it.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},
        {1000, 1000, {180, 260, 640, 480}},
        {2560, 1600, {320, 80, 1920, 1440}},
        // Smaller than the picture: shrunk, shape kept.
        {320, 480, {0, 120, 320, 240}},
        {640, 240, {160, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        const PictureRect r = LetterboxFor(c.width, c.height);
        EXPECT_EQ(r.x, c.rect.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.rect.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.w, c.rect.w) << c.width << "x" << c.height;
        EXPECT_EQ(r.h, c.rect.h) << c.width << "x" << c.height;
    }
    // A window without any area must not give a negative size; where the rectangle lies is left
    // open.
    const PictureRect empty = LetterboxFor(0, 0);
    EXPECT_GE(empty.w, 0);
    EXPECT_GE(empty.h, 0);
}

TEST(SdlScreen, RowsArePaintedThroughThePaletteOpaque) {
    std::vector<uint8_t> picture(PictureWidth * PictureHeight);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7 % 256);
    uint32_t rgb[16];
    // The top byte is 0xAB so that a palette entry copied as it stands would be caught: the
    // painted pixel must have 0xFF there. The largest colour, 15 * 0x0F0E0D = 0xE1D2C3, does not
    // carry into that byte.
    for (uint32_t i = 0; i < 16; ++i) rgb[i] = 0xAB000000u | (i * 0x0F0E0D);
    // Rows 10 to 12 into a texture with a wider pitch than the picture.
    constexpr int pitch = PictureWidth * 4 + 32;
    // Room for four rows although three are painted; the 0xEE bytes show any write into the
    // padding or beyond the last row.
    std::vector<uint8_t> target(pitch * 4, 0xEE);
    // Both row numbers are inclusive, and the target begins at the first of them: picture row 10
    // lands at byte 0, not at 10 * pitch.
    PaintRows(picture.data(), rgb, 10, 12, target.data(), pitch);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < PictureWidth; ++x) {
            uint32_t argb;
            // Copied out because the target is a vector of bytes, which may not be read through a
            // uint32_t pointer.
            std::memcpy(&argb, &target[row * pitch + x * 4], 4);
            const uint8_t colour = picture[(10 + row) * PictureWidth + x] & 15;
            ASSERT_EQ(argb, 0xFF000000u | (colour * 0x0F0E0D)) << "row " << row << " x " << x;
        }
        for (int pad = PictureWidth * 4; pad < pitch; ++pad) ASSERT_EQ(target[row * pitch + pad], 0xEE);
    }
    for (int i = 3 * pitch; i < 4 * pitch; ++i) ASSERT_EQ(target[i], 0xEE) << "past row 12";
}

TEST(SdlScreen, InvisibleDriversCountOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* asked;
        bool window;
    };
    // `asked` is a list split at commas, with spaces allowed and case ignored, and a name must
    // match whole: offscreenx does not ask for offscreen. Having asked for one invisible driver
    // does not let another through. An empty driver name is no window, even when nothing was asked
    // for.
    const Case cases[] = {
        {"x11", "", true},
        {"wayland", "", true},
        {"x11", "x11", true},
        {"offscreen", "", false},
        {"dummy", "", false},
        {"evdev", "", false},
        {"offscreen", "offscreen", true},
        {"offscreen", "OFFSCREEN", true},
        {"dummy", "x11, dummy", true},
        {"dummy", "offscreen", false},
        {"offscreen", "offscreenx", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoDriverShowsWindow(c.driver, c.asked), c.window)
            << "driver '" << c.driver << "' asked '" << c.asked << "'";
    }
}

}  // namespace
