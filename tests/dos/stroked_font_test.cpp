// Stroked text: the Hershey glyphs and our reading of their files, the
// glyph of every byte of code page 866 the game can show, the size of the
// text box, and the bitmap font that stands in when the font files are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dos/bitmap_font.h"
#include "dos/cp866.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "dos/platform_internal.h"
#include "dos/stroked_font.h"
#include "support/test_support.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// --- Reading .jhf records.

std::vector<std::vector<std::pair<int, int>>> Strokes(const HersheyGlyph& glyph) {
    std::vector<std::vector<std::pair<int, int>>> strokes;
    for (const auto& stroke : glyph.strokes) {
        strokes.emplace_back();
        for (HersheyPoint p : stroke) strokes.back().push_back({p.x, p.y});
    }
    return strokes;
}

// A cross of our own: a stem from the cap top to the baseline, then a bar.
const std::vector<std::vector<std::pair<int, int>>> Cross = {{{0, -12}, {0, 9}}, {{-4, -2}, {4, -2}}};

TEST(JhfParser, ReadsBearingsStrokesAndPenLifts) {
    std::vector<HersheyGlyph> glyphs = ParseJhf("  501  6LXRFR[ RNPVP\n12345  1JZ\n");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].number, 501);
    EXPECT_EQ(glyphs[0].left, -6);
    EXPECT_EQ(glyphs[0].right, 6);
    EXPECT_EQ(Strokes(glyphs[0]), Cross);
    EXPECT_EQ(glyphs[1].left, -8);  // the blank: bearings only
    EXPECT_EQ(glyphs[1].right, 8);
    EXPECT_TRUE(glyphs[1].strokes.empty());
}

TEST(JhfParser, JoinsContinuationLinesAndSurvivesBrokenRecords) {
    std::vector<HersheyGlyph> glyphs = ParseJhf(
        "  502  6LXRF\r\n"   // a long record wrapped over three lines
        "R[ R\r\n"
        "NPVP\r\n"
        "\n"                 // an empty line
        "not a glyph\n"      // a line that is no record
        "  503  9LXRFR[");   // cut off by the end of the file
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].number, 502);
    EXPECT_EQ(Strokes(glyphs[0]), Cross);
    EXPECT_EQ(glyphs[1].number, 503);
    EXPECT_EQ(Strokes(glyphs[1]), (std::vector<std::vector<std::pair<int, int>>>{{{0, -12}, {0, 9}}}));
}

TEST(JhfParser, ReadsTheHersheyFontsOfTheGameDataWhole) {
    for (const char* name : {"futural.jhf", "cyrillic.jhf", "cyrilc_1.jhf"}) {
        std::ifstream in(std::string(ROTORCAVE_BUILD_DATA_DIR "/fonts/") + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(ParseJhf(text.str()).size(), 96u) << name;
    }
}

// --- The glyph of every byte.

struct TsvEntry {
    uint8_t byte;
    std::string file;
    int record;
};

std::vector<TsvEntry> ReadTsv() {
    std::ifstream in(ROTORCAVE_SOURCE_DIR "/data/fonts/cp866-hershey.tsv");
    std::vector<TsvEntry> entries;
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string hex, character, file, record;
        std::getline(fields, hex, '\t');
        std::getline(fields, character, '\t');
        std::getline(fields, file, '\t');
        std::getline(fields, record, '\t');
        entries.push_back({uint8_t(std::stoi(hex, nullptr, 16)), file, std::stoi(record)});
    }
    return entries;
}

TEST(StrokedGlyphs, EveryByteOfTheTableHasItsGlyph) {
    SetFontDirectoriesForTesting("", "");
    std::vector<TsvEntry> entries = ReadTsv();
    ASSERT_EQ(entries.size(), 95u + 66u);
    std::set<int> listed;
    for (const TsvEntry& entry : entries) {
        SCOPED_TRACE(Cp866ToUtf8(std::string(1, char(entry.byte))));
        listed.insert(entry.byte);
        GlyphSource source{};
        ASSERT_TRUE(StrokedGlyphSource(entry.byte, source));
        EXPECT_EQ(source.file, entry.file);
        EXPECT_EQ(source.record, entry.record);
        const HersheyGlyph* glyph = StrokedGlyph(entry.byte);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->right, glyph->left);
        EXPECT_EQ(glyph->strokes.empty(), entry.byte == ' ');
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (listed.count(byte)) continue;
        GlyphSource source{};
        EXPECT_FALSE(StrokedGlyphSource(uint8_t(byte), source)) << byte;
        EXPECT_EQ(StrokedGlyph(uint8_t(byte)), nullptr) << byte;
    }
}

int Top(const HersheyGlyph& glyph) {
    int top = 100;
    for (const auto& stroke : glyph.strokes) {
        for (HersheyPoint p : stroke) top = std::min(top, int(p.y));
    }
    return top;
}

TEST(StrokedGlyphs, TheRussianLettersAreAllTheirOwn) {
    SetFontDirectoriesForTesting("", "");
    const uint8_t shortI = Utf8ToCp866("Й")[0], i = Utf8ToCp866("И")[0];
    const uint8_t e = Utf8ToCp866("э")[0], capitalE = Utf8ToCp866("Э")[0];
    const uint8_t yo = Utf8ToCp866("ё")[0], capitalYo = Utf8ToCp866("Ё")[0];
    const uint8_t ie = Utf8ToCp866("е")[0], capitalIe = Utf8ToCp866("Е")[0];
    // Й has its breve above the capitals' top, И has none.
    EXPECT_LT(Top(*StrokedGlyph(shortI)), -12);
    EXPECT_GE(Top(*StrokedGlyph(i)), -12);
    // э is a small letter, not a copy of Э.
    EXPECT_GT(Top(*StrokedGlyph(e)), Top(*StrokedGlyph(capitalE)));
    // Ё and ё carry their dots above Е and е.
    EXPECT_LT(Top(*StrokedGlyph(capitalYo)), Top(*StrokedGlyph(capitalIe)));
    EXPECT_LT(Top(*StrokedGlyph(yo)), Top(*StrokedGlyph(ie)));
    // No two letters share a glyph.
    std::set<std::vector<std::vector<std::pair<int, int>>>> seen;
    for (int byte = 0x80; byte <= 0xF1; ++byte) {
        if (const HersheyGlyph* glyph = StrokedGlyph(uint8_t(byte))) {
            EXPECT_TRUE(seen.insert(Strokes(*glyph)).second) << Cp866ToUtf8(std::string(1, char(byte)));
        }
    }
    EXPECT_EQ(seen.size(), 66u);
}

// --- Drawing on the screen.

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        SetFontDirectoriesForTesting("", "");
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
        SetColor(15);
    }
    void TearDown() override { SetFontDirectoriesForTesting("", ""); }

    static Pixels Lit() {
        Pixels lit;
        const uint8_t* screen = ScreenPixels();
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                if (screen[y * ScreenWidth + x] != 0) lit.insert({x, y});
            }
        }
        return lit;
    }
    static void Clear() {
        SetFillStyle(SolidFill, 0);
        Bar(0, 0, 639, 479);
    }
    static Pixels Draw(int16_t x, int16_t y, const std::string& utf8) {
        Clear();
        OutTextXY(x, y, Utf8ToCp866(utf8));
        return Lit();
    }

    Machine machine;
};

struct Extent {
    int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
};

Extent ExtentOf(const Pixels& pixels) {
    Extent e;
    for (auto [x, y] : pixels) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
    }
    return e;
}

TEST_F(Text, CapitalsStandOnTheBaselineJustUnderTheTextBox) {
    const struct {
        uint16_t size;
        const char* text;
        int box;       // height of the text box
        int capitals;  // height of the capitals, baseline to top
    } cases[] = {
        {3, "EHT", 24, 16},
        {3, "ИГРАТЬ", 24, 16},
        {4, "EHT", 32, 21},
        {4, "ШПЕЛЬ", 32, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetTextStyle(SansSerifFont, HorizDir, c.size);
        Extent e = ExtentOf(Draw(100, 200, c.text));
        EXPECT_EQ(e.bottom, 200 + c.box);  // the baseline: y + 32 at size 4
        EXPECT_GT(e.top, 200);
        EXPECT_NEAR(e.bottom - e.top, c.capitals, 1);
        EXPECT_GE(e.left, 100);
        EXPECT_LE(e.right, 100 + TextWidth(Utf8ToCp866(c.text)));
    }
}

TEST_F(Text, WidthsScaleWithTheSize) {
    const std::string text = Utf8ToCp866("Rotor Cave: Играть");
    SetTextStyle(SansSerifFont, HorizDir, 4);
    int16_t natural = TextWidth(text);
    EXPECT_GT(natural, 200);
    const struct {
        uint16_t size;
        int numerator, denominator;
    } sizes[] = {{1, 3, 5}, {2, 2, 3}, {3, 3, 4}, {5, 4, 3}, {6, 5, 3}, {7, 2, 1}, {8, 5, 2}, {9, 3, 1}, {10, 4, 1}};
    for (const auto& s : sizes) {
        SetTextStyle(SansSerifFont, HorizDir, s.size);
        EXPECT_NEAR(TextWidth(text), double(natural) * s.numerator / s.denominator, 1.0) << s.size;
    }
    EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(Text, EachGlyphAdvancesTheNextOne) {
    SetTextStyle(SansSerifFont, HorizDir, 4);
    Pixels pair = Draw(50, 50, "Ж Ж");
    Pixels first = Draw(50, 50, "Ж");
    Pixels second = Draw(int16_t(50 + TextWidth(Utf8ToCp866("Ж "))), 50, "Ж");
    first.insert(second.begin(), second.end());
    EXPECT_EQ(pair, first);

    // A byte without a glyph (a box-drawing character) advances by a blank.
    EXPECT_EQ(TextWidth("\xC9"), TextWidth(" "));
    EXPECT_TRUE(Draw(50, 50, "\xE2\x95\x94\xE2\x95\x90").empty());  // ╔═
}

TEST_F(Text, DrawsInTheDrawingColourAndOnlyOnTheScreen) {
    SetTextStyle(SansSerifFont, HorizDir, 10);
    SetColor(12);
    Pixels lit = Draw(-20, -40, "WW");
    ASSERT_FALSE(lit.empty());
    for (auto [x, y] : lit) {
        ASSERT_EQ(GetPixel(int16_t(x), int16_t(y)), 12);
        EXPECT_LT(x, 320) << "nothing wraps round to the far edge";
        EXPECT_LT(y, 240);
    }
    EXPECT_FALSE(Draw(600, 400, "Ошибка файла").empty());  // cut at the edges
    EXPECT_TRUE(Draw(32000, 100, "HHHH").empty());
    EXPECT_TRUE(Draw(-32768, 100, std::string(255, 'W')).empty());
    EXPECT_TRUE(Draw(100, 32000, "H").empty());
}

// The 8 x 8 font's glyph for `byte` at (x, y), each pixel a square of `size`.
Pixels BitmapPixels(int x, int y, uint8_t byte, int size) {
    Pixels pixels;
    const uint8_t* rows = BitmapGlyph(byte);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (!(rows[r] & (0x80 >> c))) continue;
            for (int dy = 0; dy < size; ++dy) {
                for (int dx = 0; dx < size; ++dx) pixels.insert({x + c * size + dx, y + r * size + dy});
            }
        }
    }
    return pixels;
}

TEST_F(Text, TheDefaultFontIsTheBitmapFont) {
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(Draw(10, 20, "A"), BitmapPixels(10, 20, 'A', 1));
    EXPECT_EQ(TextWidth("Abc"), 24);
    SetTextStyle(DefaultFont, HorizDir, 2);
    Pixels both = BitmapPixels(10, 20, 'H', 2);
    Pixels i = BitmapPixels(26, 20, 'i', 2);
    both.insert(i.begin(), i.end());
    EXPECT_EQ(Draw(10, 20, "Hi"), both);
}

TEST_F(Text, WithoutTheFontFilesTheBitmapFontStandsIn) {
    SetFontDirectoriesForTesting(machine.dir.Path() + "/none", machine.dir.Path() + "/none");
    SetTextStyle(SansSerifFont, HorizDir, 3);
    EXPECT_FALSE(StrokedFontAvailable());
    Pixels expected = BitmapPixels(100, 100, 'H', 3);
    EXPECT_EQ(Draw(100, 100, "HЖ"), expected);  // the Russian letter is a blank
    EXPECT_EQ(TextWidth(Utf8ToCp866("HЖ")), 48);
}

TEST_F(Text, WithoutOurExtraGlyphsOnlyThoseLettersAreBlank) {
    SetFontDirectoriesForTesting("", machine.dir.Path() + "/none");
    SetTextStyle(SansSerifFont, HorizDir, 3);
    EXPECT_TRUE(StrokedFontAvailable());
    for (const char* missing : {"э", "Ё", "ё"}) {
        EXPECT_EQ(StrokedGlyph(uint8_t(Utf8ToCp866(missing)[0])), nullptr) << missing;
        EXPECT_TRUE(Draw(100, 100, missing).empty()) << missing;
        EXPECT_EQ(TextWidth(Utf8ToCp866(missing)), TextWidth(" ")) << missing;
    }
    EXPECT_FALSE(Draw(100, 100, "Э").empty());
}

TEST_F(Text, BrokenFontFilesDoNotStopTheGame) {
    // Our extra glyphs' file replaced with rubbish: those letters are blank,
    // everything else is drawn as before.
    std::ofstream(machine.dir.Path() + "/cyrillic-extra.jhf") << "12345999\n\xFF\xFF\n   12  3\n";
    SetFontDirectoriesForTesting("", machine.dir.Path());
    SetTextStyle(SansSerifFont, HorizDir, 3);
    EXPECT_TRUE(StrokedFontAvailable());
    EXPECT_FALSE(Draw(100, 100, "Ошибка файла!").empty());
    Draw(100, 100, "эЁё");  // whatever it shows, it stays on the screen
}

}  // namespace
