// Where the window host puts the picture, and which video drivers count as
// a window.
#include <gtest/gtest.h>

#include "host/sdl_screen.h"

namespace {

TEST(SdlScreen, LargestWholeScaleThatFits) {
    struct Case {
        int width, height, scale;
    };
    // The scale is the smaller of width / 640 and height / 480, rounded down: 2560 x 1440 gives 4
    // and 3, so 3. One pixel short of 1280 x 960 drops back to 1, which is also the least for
    // windows smaller than the picture.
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
    // The space left over is halved: 1920 x 1080 takes scale 2, a picture of 1280 x 960, leaving
    // (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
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
    // No exact rectangle is fixed for a window without area; its sizes just must not turn
    // negative.
    const PictureRect empty = LetterboxFor(0, 0);
    EXPECT_GE(empty.w, 0);
    EXPECT_GE(empty.h, 0);
}

TEST(SdlScreen, InvisibleDriversCountOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* asked;
        bool window;
    };
    // The asked names form a comma list, compared whole and without regard to case or the blank
    // after a comma: "x11, dummy" admits dummy, but "offscreenx" does not admit offscreen.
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
