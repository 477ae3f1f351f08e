// The text console: what the game writes is kept as code page 866 bytes on
// an 80 x 25 screen, echoed in UTF-8, and drawn in the VGA 8 x 16 font.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "dos/bitmap_font.h"
#include "dos/crt.h"
#include "dos/platform.h"
#include "dos/platform_internal.h"
#include "support/test_support.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

std::string Row(int row) { return ConsoleRowText(row); }

TEST(Console, StartUpLinesAreStoredInCodePage866AndEchoedInUtf8) {
    Machine machine;
    ClrScr();
    Write(" Инициация графики ...");
    Write("...");
    WriteLn();
    Write("  Графический драйвер успешно загружен! ");
    EXPECT_EQ(Row(0), "\x20\x88\xAD\xA8\xE6\xA8\xA0\xE6\xA8\xEF\x20\xA3\xE0\xA0\xE4\xA8\xAA\xA8\x20......");
    EXPECT_EQ(Row(1), "  \x83\xE0\xA0\xE4\xA8\xE7\xA5\xE1\xAA\xA8\xA9 \xA4\xE0\xA0\xA9\xA2\xA5\xE0 "
                      "\xE3\xE1\xAF\xA5\xE8\xAD\xAE \xA7\xA0\xA3\xE0\xE3\xA6\xA5\xAD!");
    // The blank that ends the message is on the screen too, before the cursor.
    EXPECT_EQ(ConsoleCharAt(40, 1), ' ');
    EXPECT_EQ(machine.host.ConsoleOutput(),
              " Инициация графики ......\n  Графический драйвер успешно загружен! ");
}

TEST(Console, ClrScrEmptiesTheScreenAndStartsAtTheTop) {
    Machine machine;
    WriteLn("first");
    Write("second");
    ClrScr();
    for (int row = 0; row < ConsoleRows; ++row) EXPECT_EQ(Row(row), "") << "row " << row;
    Write("again");
    EXPECT_EQ(Row(0), "again");
}

// On standard output a cleared console starts a line of its own, unless
// the echo stands at the start of one already.
TEST(Console, ClrScrStartsANewLineOfTheEchoOnlyWhereNeeded) {
    Machine machine;
    ClrScr();  // nothing echoed yet
    Write("  загружен! ");
    ClrScr();
    ClrScr();  // once is enough
    WriteLn(" Инициация");
    ClrScr();  // the line ended
    Write("x");
    EXPECT_EQ(machine.host.ConsoleOutput(), "  загружен! \n Инициация\nx");

    UsePlatformHost(&machine.host);  // power-on: the echo starts afresh
    machine.host.ClearLogs();
    ClrScr();
    EXPECT_EQ(machine.host.ConsoleOutput(), "");
}

TEST(Console, TheEightiethCharacterTakesTheCursorToTheNextRow) {
    Machine machine;
    Write(std::string(85, 'x'));
    EXPECT_EQ(Row(0), std::string(80, 'x'));
    EXPECT_EQ(Row(1), "xxxxx");

    // A row filled exactly: the line end after it leaves an empty row, as on
    // the DOS screen.
    ClrScr();
    WriteLn(std::string(80, 'y'));
    Write("z");
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(Row(2), "z");
}

TEST(Console, WritingPastTheBottomScrollsUp) {
    Machine machine;
    for (int line = 1; line <= 30; ++line) WriteLn("line " + std::to_string(line));
    for (int row = 0; row < ConsoleRows - 1; ++row) {
        EXPECT_EQ(Row(row), "line " + std::to_string(row + 7)) << "row " << row;
    }
    EXPECT_EQ(Row(ConsoleRows - 1), "");
    Write(std::string(80, 'w') + "tail");  // wraps on the bottom row
    EXPECT_EQ(Row(ConsoleRows - 2), std::string(80, 'w'));
    EXPECT_EQ(Row(ConsoleRows - 1), "tail");
}

TEST(Console, LineEndsAndUnknownCharacters) {
    Machine machine;
    Write("abcdef\rXY");   // carriage return: back to the start of the row
    Write("\n");           // line feed: the next row, from its start
    Write("Цена: 5 €");
    EXPECT_EQ(Row(0), "XYcdef");
    EXPECT_EQ(Row(1), "\x96\xA5\xAD\xA0: 5 ?");
    EXPECT_EQ(machine.host.ConsoleOutput(), "abcdef\rXY\nЦена: 5 ?");
}

TEST(Console, OutsideTheScreenReadsBlank) {
    Machine machine;
    Write("a");
    EXPECT_EQ(ConsoleCharAt(0, 0), 'a');
    EXPECT_EQ(ConsoleCharAt(-1, 0), ' ');
    EXPECT_EQ(ConsoleCharAt(80, 0), ' ');
    EXPECT_EQ(ConsoleCharAt(0, 25), ' ');
    EXPECT_EQ(Row(-1), "");
    EXPECT_EQ(Row(25), "");
}

TEST(Console, WorksWithoutAHost) {
    UsePlatformHost(nullptr);
    ClrScr();
    WriteLn(" Ошибка файла levels.inf! ");
    EXPECT_EQ(Row(0), " \x8E\xE8\xA8\xA1\xAA\xA0 \xE4\xA0\xA9\xAB\xA0 levels.inf!");
}

// --- The console's picture.

class ConsolePicture : public ::testing::Test {
protected:
    void TearDown() override { SetConsoleFontForTesting(""); }

    // The 8 x 16 cell at (column, row) as 16 rows of bits, left pixel high;
    // fails when a pixel is neither light grey nor black.
    std::vector<uint8_t> Cell(int column, int row) {
        std::vector<uint8_t> bits(16, 0);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t p = pixels[(40 + row * 16 + y) * Width + column * 8 + x];
                EXPECT_TRUE(p == 0 || p == 7) << "colour " << int(p);
                if (p == 7) bits[y] |= uint8_t(0x80 >> x);
            }
        }
        return bits;
    }

    int LitOutside(int firstRow, int lastRow) {
        int lit = 0;
        for (int y = 0; y < Height; ++y) {
            if (y >= firstRow && y <= lastRow) continue;
            for (int x = 0; x < Width; ++x) lit += pixels[y * Width + x] != 0;
        }
        return lit;
    }

    void Render() {
        pixels.assign(Width * Height, 9);  // anything left unpainted shows up
        RenderConsole(pixels.data());
    }

    Machine machine;
    std::vector<uint8_t> pixels;
};

int CountSetBits(const std::vector<uint8_t>& rows) {
    int n = 0;
    for (uint8_t r : rows) n += __builtin_popcount(r);
    return n;
}

TEST_F(ConsolePicture, CharactersAreDrawnInTheirCellsBetweenRows40And439) {
    WriteLn();
    Write("   H");
    Render();
    std::vector<uint8_t> h = Cell(3, 1);
    EXPECT_GT(CountSetBits(h), 10);
    EXPECT_EQ(LitOutside(40 + 16, 40 + 31), 0);
    int litInRow = 0;
    for (int y = 56; y < 72; ++y) {
        for (int x = 0; x < Width; ++x) litInRow += pixels[y * Width + x] != 0;
    }
    EXPECT_EQ(litInRow, CountSetBits(h));  // only the H's cell
}

TEST_F(ConsolePicture, GlyphsAreFoundThroughTheFontsUnicodeTable) {
    Write("A\xD0\x90" "B\xD0\x91\xE2\x95\x90");  // A, Cyrillic А, B, Б, ═
    Render();
    EXPECT_EQ(Cell(0, 0), Cell(1, 0));  // Latin and Cyrillic A look alike
    EXPECT_NE(Cell(2, 0), Cell(3, 0));  // B and Б do not
    EXPECT_GT(CountSetBits(Cell(3, 0)), 10);
    // The double line: two rows lit across the whole cell, nothing else.
    int fullRows = 0;
    for (uint8_t bits : Cell(4, 0)) {
        EXPECT_TRUE(bits == 0 || bits == 0xFF);
        fullRows += bits == 0xFF;
    }
    EXPECT_EQ(fullRows, 2);
}

// A PSF1 font of 256 glyphs of `height` rows: glyph 1 is a full block that
// shows Ж; every other glyph is empty and shows nothing.
std::string TinyPsf(int height) {
    std::string font = {char(0x36), char(0x04), char(0x02), char(height)};
    for (int glyph = 0; glyph < 256; ++glyph) font += std::string(size_t(height), glyph == 1 ? '\xFF' : '\0');
    for (int glyph = 0; glyph < 256; ++glyph) {
        if (glyph == 1) font += std::string("\x16\x04", 2);  // U+0416
        if (glyph == 2) font += std::string("\x16\x04\xFE\xFF\x41\x00", 6);  // a sequence only
        font += "\xFF\xFF";
    }
    return font;
}

void WriteGzip(const std::string& path, const std::string& data) {
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, data.data(), unsigned(data.size()));
    gzclose(file);
}

TEST_F(ConsolePicture, AFontOfOurOwnIsReadThroughItsTable) {
    WriteGzip("tiny.psf.gz", TinyPsf(16));
    SetConsoleFontForTesting(machine.dir.Path() + "/tiny.psf.gz");
    Write("\xD0\x96" "A");  // Ж, then a letter the font lacks
    Render();
    EXPECT_EQ(Cell(0, 0), std::vector<uint8_t>(16, 0xFF));
    EXPECT_EQ(CountSetBits(Cell(1, 0)), 0);
}

TEST_F(ConsolePicture, WithoutAReadableFontTheBitmapFontStandsIn) {
    std::string good = TinyPsf(16);
    const struct {
        const char* name;
        std::string contents;  // gzip-compressed unless empty
    } cases[] = {
        {"missing.psf.gz", ""},
        {"magic.psf.gz", "\x72\xB5\x4A\x86" + good.substr(4)},
        {"short.psf.gz", good.substr(0, 2000)},
        {"table.psf.gz", good.substr(0, good.size() - 100)},
        {"tiny.psf.gz", "\x36\x04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty()) WriteGzip(c.name, c.contents);
        SetConsoleFontForTesting(machine.dir.Path() + "/" + c.name);
        ClrScr();
        Write("A\xD0\x96");
        Render();
        std::vector<uint8_t> expected(16);
        for (int y = 0; y < 16; ++y) expected[size_t(y)] = BitmapGlyph('A')[y / 2];
        EXPECT_EQ(Cell(0, 0), expected);
        EXPECT_EQ(CountSetBits(Cell(1, 0)), 0);  // no Cyrillic in the bitmap font
        EXPECT_EQ(LitOutside(40, 55), 0);
    }
}

}  // namespace
