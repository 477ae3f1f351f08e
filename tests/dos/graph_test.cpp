// The graphics screen: start-up and shut-down, discs, bars, pixels and image
// capture, all on the headless machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "dos/platform_internal.h"
#include "support/test_support.h"

namespace {

// ASSERT_EQ leaves only this helper when it fails, so the calling test still runs on. Reading
// GraphResult here also uses up the result of InitGraph.
void StartGraph() {
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
}

// Counts over the raw screen memory, one byte for each pixel, so a result of 0 means the whole
// screen has this colour.
int CountNot(uint8_t colour) {
    const uint8_t* pixels = ScreenPixels();
    int count = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) count += pixels[i] != colour;
    return count;
}

// Gives the places as well as the number, read through GetPixel, for tests that compare shapes.
std::set<std::pair<int, int>> PixelsNot(uint8_t colour) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (GetPixel(int16_t(x), int16_t(y)) != colour) found.insert({x, y});
        }
    }
    return found;
}

TEST(GraphStartUp, FailsWithoutAWindowAndLeavesGraphicsOff) {
    Machine m;
    // The window has to be refused before InitGraph, which is the call that asks for it.
    m.host.SetWindowAvailable(false);
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grNotDetected);
    EXPECT_FALSE(GraphicsActive());
    EXPECT_FALSE(GraphicsShown());
    EXPECT_FALSE(WindowIsOpen());
}

TEST(GraphStartUp, WindowStaysOpenWhileGraphicsAndConsoleTakeTurns) {
    Machine m;
    StartGraph();
    EXPECT_EQ(GraphResult(), grOk) << "reading the result clears it";
    EXPECT_TRUE(GraphicsActive());
    EXPECT_TRUE(GraphicsShown());
    EXPECT_TRUE(m.host.WindowOpen());

    // Graphics stay active behind the console here: active and shown are two separate states, and
    // SetGraphMode below brings back the second.
    RestoreCrtMode();
    EXPECT_TRUE(GraphicsActive());
    EXPECT_FALSE(GraphicsShown());

    // Colour, fill, picture and palette are all moved off their defaults first; otherwise the
    // checks after SetGraphMode would pass even if it reset nothing.
    SetColor(3);
    SetFillStyle(SolidFill, 4);
    PutPixel(10, 10, 9);
    SetPalette(2, 0);
    SetGraphMode(GetGraphMode());
    EXPECT_TRUE(GraphicsShown());
    EXPECT_EQ(CountNot(0), 0) << "a fresh graphics screen is cleared";
    EXPECT_EQ(GetColor(), 15u);
    EXPECT_EQ(GetFillColor(), 15u);
    PaletteType palette;
    GetPalette(palette);
    PaletteType defaults = GetDefaultPalette();
    EXPECT_EQ(std::memcmp(&palette, &defaults, sizeof palette), 0);

    CloseGraph();
    EXPECT_FALSE(GraphicsActive());
    EXPECT_FALSE(GraphicsShown());
    EXPECT_TRUE(m.host.WindowOpen()) << "only the end of the program closes the window";

    // Drawn while graphics are off: whatever becomes of this pixel, the next start must show an
    // empty screen.
    PutPixel(1, 1, 5);
    StartGraph();
    EXPECT_EQ(CountNot(0), 0);
    PutPixel(1, 1, 5);
    StartGraph();  // again while graphics are on, as after the intro
    EXPECT_EQ(CountNot(0), 0);
    EXPECT_TRUE(GraphicsShown());
}

TEST(Pixels, OutsideTheScreenReadZeroAndDrawNothing) {
    Machine m;
    StartGraph();
    // The screen is filled with 6 so that a read that strays back onto it gives 6 and not the
    // expected 0, and a stray write of colour 1 is counted by CountNot(6).
    SetFillStyle(SolidFill, 6);
    Bar(0, 0, 639, 479);
    // One step past each edge, then the 16-bit extremes. Without a check on x, (640, 0) would land
    // on the first pixel of row 1, since 640 is the length of a row.
    const std::pair<int16_t, int16_t> outside[] = {{-1, 0}, {0, -1}, {640, 0}, {0, 480},
                                                   {-32768, -32768}, {32767, 32767}};
    for (auto [x, y] : outside) {
        EXPECT_EQ(GetPixel(x, y), 0u) << x << "," << y;
        PutPixel(x, y, 1);
    }
    EXPECT_EQ(CountNot(6), 0);
    // 18 leaves 2 after wrapping at 16.
    PutPixel(639, 479, 18);  // colour numbers wrap at 16
    EXPECT_EQ(GetPixel(639, 479), 2u);
}

TEST(BarTest, IncludesBothCornersInAnyOrderAndClips) {
    Machine m;
    StartGraph();
    SetColor(9);  // the drawing colour plays no part: no outline
    SetFillStyle(SolidFill, 3);
    // The corners are given bottom right first. Columns 10 to 20 and rows 5 to 15 are 11 each,
    // both ends counted.
    Bar(20, 15, 10, 5);
    EXPECT_EQ(PixelsNot(0).size(), 11u * 11u);
    EXPECT_EQ(GetPixel(10, 5), 3u);
    EXPECT_EQ(GetPixel(20, 15), 3u);
    EXPECT_EQ(GetPixel(21, 15), 0u);
    EXPECT_EQ(GetPixel(20, 16), 0u);

    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 639, 479);
    SetFillStyle(SolidFill, 3);
    Bar(-10, -10, 5, 5);
    Bar(630, 470, 32767, 32767);
    Bar(-100, 200, -1, 300);  // wholly outside
    // The first bar keeps columns and rows 0 to 5, which is 6 x 6; the second keeps 630 to 639 by
    // 470 to 479, which is 10 x 10; the third adds nothing. That makes 136 pixels.
    EXPECT_EQ(CountNot(0), 6 * 6 + 10 * 10);
}

// Every width a row can be filled in, at every alignment in memory: exactly
// its pixels, none beside them.
TEST(BarTest, FillsRowsOfEveryWidthExactly) {
    Machine m;
    StartGraph();
    for (int width = 1; width <= 80; ++width) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << width << " wide from " << x);
            SetFillStyle(SolidFill, 0);
            Bar(0, 0, 639, 0);
            SetFillStyle(SolidFill, 5);
            // Starting at x + 1 leaves at least column 0 free on the left, so a fill that spills
            // over to either side shows. The widest bar ends at column 87.
            Bar(int16_t(x + 1), 0, int16_t(x + width), 0);
            std::set<std::pair<int, int>> expected;
            for (int p = x + 1; p <= x + width; ++p) expected.insert({p, 0});
            ASSERT_EQ(PixelsNot(0), expected);
        }
    }
}

// Pixel counts of the game's explosion discs.
TEST(Disc, CoversTheClassicPixelCounts) {
    Machine m;
    StartGraph();
    // Pairs of radius and pixel count, outline included. Radius 1 is a centre with four
    // neighbours, 5 pixels; radius 2 gives 21, as many as a 5 x 5 square without its corners.
    const std::pair<uint16_t, int> discs[] = {{0, 1},      {1, 5},      {2, 21},     {3, 37},
                                              {4, 61},     {5, 97},     {10, 349},   {15, 749},
                                              {20, 1313},  {25, 2025},  {40, 5145},  {50, 8005},
                                              {70, 15597}};
    for (auto [radius, pixels] : discs) {
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 479);
        SetColor(2);
        SetFillStyle(SolidFill, 5);
        FillEllipse(320, 240, radius, radius);
        EXPECT_EQ(CountNot(0), pixels) << "radius " << radius;
        // Outline at the four extremes, fill inside.
        EXPECT_EQ(GetPixel(int16_t(320 + radius), 240), 2u);
        EXPECT_EQ(GetPixel(320, int16_t(240 - radius)), 2u);
        // At radius 0 the one pixel is outline, so the centre is checked for the fill colour only
        // from radius 2 on.
        if (radius > 1) {
            EXPECT_EQ(GetPixel(320, 240), 5u);
        }
    }
}

TEST(Disc, InTheBackgroundColourErasesExactlyWhatItDrew) {
    Machine m;
    StartGraph();
    for (uint16_t radius : {1, 3, 7, 10, 17, 40, 70}) {
        SetFillStyle(SolidFill, 7);
        Bar(0, 0, 639, 479);
        SetColor(4);
        SetFillStyle(SolidFill, 12);
        FillEllipse(100, 120, radius, radius);
        // Both colours must change to the background's: the outline is drawn in the drawing colour
        // and the inside in the fill colour, and either one left alone would leave part of the
        // disc.
        SetColor(7);
        SetFillStyle(SolidFill, 7);
        FillEllipse(100, 120, radius, radius);
        EXPECT_EQ(CountNot(7), 0) << "radius " << radius;
    }
}

TEST(Disc, IsCutAtTheScreenEdges) {
    Machine m;
    StartGraph();
    SetColor(1);
    SetFillStyle(SolidFill, 1);
    FillEllipse(320, 240, 20, 20);
    // The uncut disc serves as the pattern: moved to each new centre and cut to the screen, it
    // gives the pixels expected there. For the centre (-15, 240) the disc spans columns -35 to 5,
    // and columns 0 to 5 remain.
    std::set<std::pair<int, int>> whole = PixelsNot(0);

    const std::pair<int, int> centres[] = {{5, 5}, {634, 474}, {-15, 240}, {320, 495}};
    for (auto [cx, cy] : centres) {
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 479);
        // Only the fill has to be set back after the clearing bar; the drawing colour is still 1.
        SetFillStyle(SolidFill, 1);
        FillEllipse(int16_t(cx), int16_t(cy), 20, 20);
        std::set<std::pair<int, int>> expected;
        for (auto [x, y] : whole) {
            int sx = x - 320 + cx, sy = y - 240 + cy;
            if (sx >= 0 && sx < 640 && sy >= 0 && sy < 480) expected.insert({sx, sy});
        }
        EXPECT_EQ(PixelsNot(0), expected) << cx << "," << cy;
    }

    // Far beyond the screen in every direction: the whole screen is inside.
    SetColor(3);
    SetFillStyle(SolidFill, 3);
    FillEllipse(320, 240, 65535, 65535);
    EXPECT_EQ(CountNot(3), 0);
    // With fill 0 a disc whose coordinates wrapped round onto the screen would leave a hole in the
    // colour 3.
    SetFillStyle(SolidFill, 0);
    FillEllipse(-32768, -32768, 100, 100);
    EXPECT_EQ(CountNot(3), 0);
}

TEST(Ellipse, UnequalRadiiStayWithinTheirBox) {
    Machine m;
    StartGraph();
    SetColor(2);
    SetFillStyle(SolidFill, 2);
    FillEllipse(100, 100, 30, 10);
    std::set<std::pair<int, int>> drawn = PixelsNot(0);
    // The start values lie outside the screen, so the first pixel replaces them, and an ellipse
    // that drew nothing fails the checks.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (auto [x, y] : drawn) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 70);
    EXPECT_EQ(maxX, 130);
    EXPECT_EQ(minY, 90);
    EXPECT_EQ(maxY, 110);
}

// A rectangle of distinct colours, captured and put back elsewhere.
struct Captured {
    std::vector<uint8_t> buffer;
    int width, height;
};

// Needs graphics on, and leaves the screen cleared, with the pattern only in the buffer. The
// colours run from 1 to 15 and leave out 0, so each drawn pixel differs from the background; a
// step right changes the colour by 1 and a step down by 3, modulo 15, so a shifted copy is
// noticed.
Captured CapturePattern(int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) PutPixel(int16_t(x), int16_t(y), uint16_t(1 + (x + 3 * y) % 15));
    }
    uint16_t size = ImageSize(0, 0, int16_t(width - 1), int16_t(height - 1));
    Captured c{std::vector<uint8_t>(size), width, height};
    GetImage(0, 0, int16_t(width - 1), int16_t(height - 1), c.buffer.data());
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 639, 479);
    return c;
}

TEST(Images, SizeFitsSixteenBitsOrIsZero) {
    Machine m;
    // The size must exceed the 51 x 31 pixels because the image's head is stored as well.
    EXPECT_GT(ImageSize(0, 0, 50, 30), 51u * 31u);
    EXPECT_EQ(ImageSize(50, 30, 0, 0), ImageSize(0, 0, 50, 30));
    EXPECT_EQ(ImageSize(0, 0, 639, 479), 0u);
    // This row is 65536 pixels wide, one more than 16 bits can hold.
    EXPECT_EQ(ImageSize(-32768, 0, 32767, 0), 0u);
}

TEST(Images, PutImageRedrawsTheCaptureAndClipsAsTheGameExpects) {
    Machine m;
    StartGraph();
    Captured c = CapturePattern(19, 7);

    // An image that crosses the left, top or right edge is dropped whole, while one that crosses
    // the bottom loses only its lower rows. The image is 19 x 7: from x = 621 it ends at column
    // 639, from 622 it would need column 640, and from y = 475 its rows 475 to 479 fit, so 5 are
    // drawn.
    struct Case {
        int x, y;
        int rowsDrawn;  // 0: nothing at all
    } cases[] = {
        {100, 100, 7}, {0, 0, 7},  {621, 473, 7},  // right edge exactly at 639, bottom at 479
        {-1, 100, 0},  {100, -1, 0}, {622, 100, 0},  // left, top, one past the right edge
        {300, 475, 5}, {300, 479, 1}, {300, 480, 0}, {300, 32767, 0},
    };
    for (const Case& k : cases) {
        PutImage(int16_t(k.x), int16_t(k.y), c.buffer.data(), CopyPut);
        int drawn = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (y < k.rowsDrawn) {
                    ASSERT_EQ(GetPixel(int16_t(k.x + x), int16_t(k.y + y)), uint16_t(1 + (x + 3 * y) % 15))
                        << k.x << "," << k.y;
                    ++drawn;
                }
            }
        }
        // The loop looks only at the rows that should appear; this count shows that nothing else
        // was drawn.
        EXPECT_EQ(CountNot(0), drawn) << k.x << "," << k.y;
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 479);
    }
}

TEST(Images, CaptureOffTheScreenReadsZeroAndReplacesEveryPixel) {
    Machine m;
    StartGraph();
    PutPixel(0, 0, 9);
    std::vector<uint8_t> buffer(ImageSize(-2, -2, 1, 1));
    // The 4 x 4 rectangle starts two pixels up and left of the screen, so the screen's (0, 0) is
    // its pixel (2, 2) and comes back at (12, 12).
    GetImage(-2, -2, 1, 1, buffer.data());
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 639, 479);
    PutImage(10, 10, buffer.data(), CopyPut);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(GetPixel(int16_t(10 + x), int16_t(10 + y)), (x == 2 && y == 2) ? 9u : 0u);
        }
    }
    // The zeros captured off the screen are drawn too: 15 of them and the one 9 replace the fill.
    EXPECT_EQ(CountNot(5), 16);
}

// The game takes its sprite buffers from GetMem. A rectangle too large for
// an image has size 0, and GetMem(0) gives a block too small even for the
// image's head; a block shorter than its image is refused the same way.
TEST(Images, AHeapBufferTooSmallForItsImageIsNeitherFilledNorDrawn) {
    Machine m;
    StartGraph();
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 639, 479);

    ASSERT_EQ(ImageSize(0, 0, 639, 479), 0u);
    void* empty = GetMem(0);
    GetImage(0, 0, 639, 479, empty);
    PutImage(10, 10, empty, CopyPut);
    EXPECT_EQ(CountNot(5), 0) << "size 0";

    // A head that promises 10 x 10 pixels in a block of 4 bytes.
    auto* head = static_cast<uint8_t*>(GetMem(4));
    // Width and height are stored less one, hence 9 for ten pixels.
    const uint8_t tenByTen[4] = {9, 0, 9, 0};
    std::memcpy(head, tenByTen, sizeof tenByTen);
    PutImage(10, 10, head, CopyPut);
    EXPECT_EQ(CountNot(5), 0) << "head only";

    const uint16_t rocket = ImageSize(0, 0, 18, 6);
    auto* oneShort = static_cast<uint8_t*>(GetMem(uint16_t(rocket - 1)));
    // No screen colour is 0xEE, since they stop at 15, so a pixel copied into the block would
    // lower the count below.
    std::memset(oneShort, 0xEE, rocket - 1u);
    GetImage(0, 0, 18, 6, oneShort);
    EXPECT_EQ(std::count(oneShort, oneShort + rocket - 1, 0xEE), rocket - 1) << "one byte short";

    // A block of the right size is filled and drawn as ever.
    PutPixel(0, 0, 9);
    auto* exact = static_cast<uint8_t*>(GetMem(rocket));
    GetImage(0, 0, 18, 6, exact);
    PutImage(100, 100, exact, CopyPut);
    // The 9 from (0, 0) arrives with its neighbour of colour 5, which shows that the block was
    // filled and then drawn.
    EXPECT_EQ(GetPixel(100, 100), 9u);
    EXPECT_EQ(GetPixel(101, 100), 5u);

    // Each block goes back with the size it was taken with, the empty one included.
    FreeMem(empty, 0);
    FreeMem(head, 4);
    FreeMem(oneShort, uint16_t(rocket - 1));
    FreeMem(exact, rocket);
}

}  // namespace
