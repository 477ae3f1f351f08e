// Pictures: good files drawn where they belong, and broken ones that stop
// cleanly, all written as raw bytes by the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/platform.h"
#include "support/raw_picture.h"
#include "support/test_support.h"

namespace {

void FillScreen(uint16_t colour) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, 639, 479);
}

int CountNot(uint8_t colour) {
    const uint8_t* pixels = ScreenPixels();
    int count = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) count += pixels[i] != colour;
    return count;
}

uint8_t Backdrop(int x, int y) { return uint8_t((x * 5 + y * 11) % 16); }

TEST(LoadImageTest, DrawsWhatThePictureWriterWroteWhereItBelongs) {
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {37, 11, 100, 50},
        {640, 480, 0, 0},     // the bottom row falls on row 480, row 0 is kept
        {640, 900, 0, -50},   // more data than one read takes at a time
        {50, 20, -10, -5},    // cut at the left and top
        {50, 20, 610, 470},   // cut at the right and bottom
        {20, 3, -32768, 200}, // wholly off the screen
    };
    for (const Case& k : cases) {
        Machine m;
        Picture picture(k.width, k.height);
        for (int y = 0; y < k.height; ++y) {
            for (int x = 0; x < k.width; ++x) picture.at(x, y) = uint8_t((x * 7 + y * 3) % 16);
        }
        WriteGamePicture("images\\test.stg", picture);
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) PutPixel(int16_t(x), int16_t(y), Backdrop(x, y));
        }
        ASSERT_EQ(LoadImage(int16_t(k.x), int16_t(k.y), "images\\test.stg", false, 0), k.height);
        int wrong = 0;
        for (int sy = 0; sy < ScreenHeight; ++sy) {
            for (int sx = 0; sx < ScreenWidth; ++sx) {
                int px = sx - k.x, py = sy - (k.y + 1);
                bool inside = px >= 0 && px < k.width && py >= 0 && py < k.height;
                uint8_t expected = inside ? picture.at(px, py) : Backdrop(sx, sy);
                wrong += GetPixel(int16_t(sx), int16_t(sy)) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << k.width << "x" << k.height << " at " << k.x << "," << k.y;
    }
}

TEST(LoadImageTest, TranslatesFileIndexesToScreenColours) {
    Machine m;
    WriteGameFile("a.bmp", RawImage(16, 1, Nibbles({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})));
    FillScreen(7);
    PutPixel(26, 21, 3);
    ASSERT_EQ(LoadImage(10, 20, "a.bmp", false, 0), 1);
    const uint8_t screen[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetPixel(int16_t(10 + i), 21), screen[i]) << "index " << i;
    EXPECT_EQ(GetPixel(26, 21), 3u);
    // Index 7 is the background colour itself; the one pixel past the row stays.
    EXPECT_EQ(CountNot(7), 15 + 1);
}

// Rows padded to 4 x ceil(width / 8) bytes; the pixels beyond the width in
// the last byte and the padding are read but not drawn.
TEST(LoadImageTest, ReadsPaddedRowsOfEveryWidth) {
    struct Case {
        int width;
        int rowBytes;
    } cases[] = {{1, 4}, {2, 4}, {7, 4}, {8, 4}, {9, 8}, {16, 8}, {17, 12}, {33, 20}};
    const int rows = 3;
    for (const Case& k : cases) {
        Machine m;
        auto index = [](int p, int r) { return uint8_t(1 + (p + 5 * r) % 14); };  // never 0 or 15
        std::string data;
        for (int r = rows - 1; r >= 0; --r) {  // bottom row first
            std::vector<uint8_t> row(size_t(k.rowBytes) * 2, 15);
            for (int p = 0; p < k.width; ++p) row[size_t(p)] = index(p, r);
            data += Nibbles(row);
        }
        WriteGameFile("w.stg", RawImage(uint32_t(k.width), rows, data, 4, 30));
        ASSERT_EQ(LoadImage(3, 4, "w.stg", false, 0), rows) << k.width;
        EXPECT_EQ(CountNot(0), k.width * rows) << "width " << k.width;
        for (int r = 0; r < rows; ++r) {
            for (int p = 0; p < k.width; ++p) {
                ASSERT_EQ(GetPixel(int16_t(3 + p), int16_t(5 + r)), ColorMap[index(p, r)])
                    << "width " << k.width << " pixel " << p << " row " << r;
            }
        }
    }
}

TEST(LoadImageTest, LeavesOutTheTransparentFileIndex) {
    struct Case {
        bool transparent;
        uint8_t transColor;
        uint8_t expected[4];
    } cases[] = {
        {false, 1, {4, 1, 7, 0}},
        {true, 1, {9, 1, 7, 0}},  // index 1 is screen colour 4; screen colour 1 is still drawn
        {true, 4, {4, 9, 7, 0}},
        {true, 7, {4, 1, 9, 0}},  // the grey surroundings of a sprite show what is behind
        {true, 0, {4, 1, 7, 9}},
        {true, 16, {4, 1, 7, 0}},
    };
    for (const Case& k : cases) {
        Machine m;
        WriteGameFile("t.stg", RawImage(4, 1, Nibbles({1, 4, 7, 0}) + std::string(2, '\0'), 4, 300));
        FillScreen(9);
        ASSERT_EQ(LoadImage(0, 0, "t.stg", k.transparent, k.transColor), 1);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(GetPixel(int16_t(p), 1), k.expected[p])
                << k.transparent << " " << int(k.transColor) << " pixel " << p;
        }
        EXPECT_EQ(GetPixel(4, 1), 9u);
    }
}

TEST(LoadImageTest, ReportsMissingFilesOtherDepthsAndEmptyHeights) {
    struct Case {
        const char* what;
        std::string contents;  // empty: no file at all
        int16_t result;
    } cases[] = {
        {"missing", "", -1},
        {"1 bit", RawImage(8, 1, std::string(4, '\x11'), 1), -2},
        {"8 bits", RawImage(8, 1, std::string(8, '\x11'), 8), -2},
        {"24 bits", RawImage(8, 1, std::string(24, '\x11'), 24), -2},
        {"height 0", RawImage(8, 0, std::string(4, '\x11')), 0},
        {"top-down", RawImage(8, uint32_t(-5), std::string(20, '\x11')), -5},
        {"height -1", RawImage(8, 0xFFFFFFFF, ""), -1},
        {"height low bits", RawImage(8, 0x00010002, std::string(8, '\x11')), 2},
        {"width 0", RawImage(0, 5, ""), 5},       // no bytes in a row
        {"width -9", RawImage(uint32_t(-9), 5, ""), 5},
    };
    for (const Case& k : cases) {
        Machine m;
        if (!k.contents.empty()) WriteGameFile("images\\x.stg", k.contents);
        EXPECT_EQ(LoadImage(0, 0, "images\\x.stg", false, 0), k.result) << k.what;
        int drawn = k.result == 2 ? 2 * 8 : 0;
        EXPECT_EQ(CountNot(0), drawn) << k.what;
    }
}

// A file that ends too soon stops the program with run-time error 100 once
// everything before the end is drawn, however large its fields claim it is.
TEST(LoadImageTest, StopsWithErrorHundredWhereTheDataEnds) {
    const std::string row16 = Nibbles({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    struct Case {
        const char* what;
        std::string contents;
        int16_t x, y;
        int drawn;  // pixels drawn before the stop, all in screen colour 4
    } cases[] = {
        {"empty file", "", 0, 0, 0},
        {"short head", std::string("BM\0\0\0\0\0\0\0\0", 10), 0, 0, 0},
        {"one row of two", RawImage(16, 2, row16), 0, 0, 16},
        {"half a row", RawImage(16, 1, row16.substr(0, 3)), 0, 0, 6},
        {"30000 rows", RawImage(16, 30000, row16 + row16 + row16), 0, -29990, 48},
        {"widest row", RawImage(0x7FFFFFFF, 1, std::string(100, '\x11')), 0, 0, 200},
        {"widest and tallest", RawImage(0x7FFFFFFF, 0x7FFF, std::string(100, '\x11')), 0, -32766, 200},
        {"data offset past the end", Head(16, 1, 4, 1000000) + row16, 0, 0, 0},
        {"data offset at 4 GB", Head(16, 1, 4, 0xFFFFFFF0) + row16, 0, 0, 0},
    };
    for (const Case& k : cases) {
        Machine m;
        WriteGameFile("level1\\1.bmp", k.contents);
        TypeKeyAfterReport(m.host);
        int code = m.Run([&] { LoadImage(k.x, k.y, "level1\\1.bmp", false, 0); });
        EXPECT_EQ(code, 100) << k.what;
        EXPECT_EQ(CountNot(0), k.drawn) << k.what;
        const uint8_t* pixels = ScreenPixels();
        for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
            if (pixels[i] != 0) {
                ASSERT_EQ(pixels[i], 4) << k.what;
            }
        }
    }
}

// The pen's column counts in 16 bits: past column 32767 it comes round
// through the negative numbers to column 0 again.
TEST(LoadImageTest, ColumnCountsInSixteenBits) {
    Machine m;
    const int width = 33536 + 640;
    std::vector<uint8_t> indexes(width);
    for (int p = 0; p < width; ++p) indexes[size_t(p)] = uint8_t(1 + p % 13);
    WriteGameFile("wide.bmp", RawImage(width, 1, Nibbles(indexes)));
    ASSERT_EQ(LoadImage(32000, 0, "wide.bmp", false, 0), 1);
    for (int column = 0; column < ScreenWidth; ++column) {
        ASSERT_EQ(GetPixel(int16_t(column), 1), ColorMap[1 + (33536 + column) % 13]) << column;
    }
    EXPECT_EQ(CountNot(0), 640);
}

}  // namespace
