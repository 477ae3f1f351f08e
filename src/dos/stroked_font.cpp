// Stroked text on the graphics screen: Hershey's single-stroke Roman for
// ASCII and Hershey's Cyrillic for the Russian letters of code page 866,
// scaled to the sizes of the old stroked sans-serif font. Without its font
// files the text falls back to the built-in 8 x 8 font, and the game goes on.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/bitmap_font.h"
#include "dos/graph.h"
#include "dos/platform_internal.h"
#include "dos/stroked_font.h"

namespace {

// --- Where the glyphs come from.

enum FontFile : uint8_t { Roman, Cyrillic, CyrillicAlt, CyrillicExtra, FontFileCount };

// Hershey's files, and the few glyphs of our own (Hershey's Cyrillic lacks a
// distinct э, Ё and ё), all in the fonts folder of the game's data.
constexpr const char* FontFileNames[FontFileCount] = {
    "futural.jhf", "cyrillic.jhf", "cyrilc_1.jhf", "cyrillic-extra.jhf"};

struct CyrillicSource {
    uint8_t byte;
    FontFile file;
    uint8_t record;
};

// Hershey's Cyrillic stands in an order of its own; these records were
// matched to the letters by eye. Its Й lacks the breve, so that one comes
// from the complex Cyrillic.
constexpr CyrillicSource CyrillicSources[] = {
    {0x80, Cyrillic, 34},  // А
    {0x81, Cyrillic, 35},  // Б
    {0x82, Cyrillic, 55},  // В
    {0x83, Cyrillic, 40},  // Г
    {0x84, Cyrillic, 37},  // Д
    {0x85, Cyrillic, 60},  // Е
    {0x86, Cyrillic, 41},  // Ж
    {0x87, Cyrillic, 59},  // З
    {0x88, Cyrillic, 42},  // И
    {0x89, CyrillicAlt, 43},  // Й
    {0x8A, Cyrillic, 44},  // К
    {0x8B, Cyrillic, 45},  // Л
    {0x8C, Cyrillic, 46},  // М
    {0x8D, Cyrillic, 47},  // Н
    {0x8E, Cyrillic, 48},  // О
    {0x8F, Cyrillic, 49},  // П
    {0x90, Cyrillic, 51},  // Р
    {0x91, Cyrillic, 52},  // С
    {0x92, Cyrillic, 53},  // Т
    {0x93, Cyrillic, 58},  // У
    {0x94, Cyrillic, 39},  // Ф
    {0x95, Cyrillic, 57},  // Х
    {0x96, Cyrillic, 65},  // Ц
    {0x97, Cyrillic, 43},  // Ч
    {0x98, Cyrillic, 50},  // Ш
    {0x99, Cyrillic, 56},  // Щ
    {0x9A, Cyrillic, 62},  // Ъ
    {0x9B, Cyrillic, 5},  // Ы
    {0x9C, Cyrillic, 64},  // Ь
    {0x9D, Cyrillic, 36},  // Э
    {0x9E, Cyrillic, 54},  // Ю
    {0x9F, Cyrillic, 63},  // Я
    {0xA0, Cyrillic, 66},  // а
    {0xA1, Cyrillic, 67},  // б
    {0xA2, Cyrillic, 87},  // в
    {0xA3, Cyrillic, 72},  // г
    {0xA4, Cyrillic, 69},  // д
    {0xA5, Cyrillic, 92},  // е
    {0xA6, Cyrillic, 73},  // ж
    {0xA7, Cyrillic, 91},  // з
    {0xA8, Cyrillic, 74},  // и
    {0xA9, Cyrillic, 70},  // й
    {0xAA, Cyrillic, 76},  // к
    {0xAB, Cyrillic, 77},  // л
    {0xAC, Cyrillic, 78},  // м
    {0xAD, Cyrillic, 79},  // н
    {0xAE, Cyrillic, 80},  // о
    {0xAF, Cyrillic, 81},  // п
    {0xE0, Cyrillic, 83},  // р
    {0xE1, Cyrillic, 84},  // с
    {0xE2, Cyrillic, 85},  // т
    {0xE3, Cyrillic, 90},  // у
    {0xE4, Cyrillic, 71},  // ф
    {0xE5, Cyrillic, 89},  // х
    {0xE6, Cyrillic, 6},  // ц
    {0xE7, Cyrillic, 75},  // ч
    {0xE8, Cyrillic, 82},  // ш
    {0xE9, Cyrillic, 88},  // щ
    {0xEA, Cyrillic, 93},  // ъ
    {0xEB, Cyrillic, 7},  // ы
    {0xEC, Cyrillic, 95},  // ь
    {0xED, CyrillicExtra, 1},  // э
    {0xEE, Cyrillic, 86},  // ю
    {0xEF, Cyrillic, 94},  // я
    {0xF0, CyrillicExtra, 2},  // Ё
    {0xF1, CyrillicExtra, 3},  // ё
};

constexpr uint8_t FirstRomanByte = 0x20;
constexpr uint8_t LastRomanByte = 0x7E;
constexpr int RomanRecordOfSpace = 1;  // futural.jhf: record = byte - 0x1F

// --- Text style and scale.

// The sizes 1 to 10 of the stroked fonts multiply the glyphs by these;
// size 4 draws them as they are.
constexpr int32_t ScaleNumerator[10] = {3, 2, 3, 1, 4, 5, 2, 5, 3, 4};
constexpr int32_t ScaleDenominator[10] = {5, 3, 4, 1, 3, 3, 1, 2, 1, 1};

// At size 4 the text box is 32 pixels high and the baseline is the row
// y + 32 just under it; the glyphs' capitals then stand 21 pixels tall
// (from -12 to 9 in the glyphs' own units).
constexpr int32_t BoxHeightUnits = 32;
constexpr int32_t HersheyBaseline = 9;
constexpr int32_t BlankAdvanceUnits = 16;  // the Roman font's space

struct TextStyle {
    uint16_t font;
    uint16_t direction;  // only horizontal text is drawn
    uint16_t size;       // 1 to 10
};

TextStyle Style = {DefaultFont, HorizDir, 1};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Hershey units to pixels at the current size, rounded to the nearest.
int64_t ScaleUnits(int64_t units) {
    int64_t num = ScaleNumerator[Style.size - 1];
    int64_t den = ScaleDenominator[Style.size - 1];
    return FloorDiv(2 * units * num + den, 2 * den);
}

// --- The loaded font, read once and kept.

struct LoadedFont {
    bool loaded = false;
    bool available = false;
    HersheyGlyph glyphs[256];
    bool present[256] = {};
};

LoadedFont Font;
std::string HersheyDirOverride;
std::string ExtraDirOverride;

std::string FontPath(FontFile file) {
    const std::string& dir = file == CyrillicExtra ? ExtraDirOverride : HersheyDirOverride;
    if (dir.empty()) return FontFilePath(FontFileNames[file]);
    return dir + "/" + FontFileNames[file];
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return !in.bad();
}

bool ReadFontFile(FontFile file, std::vector<HersheyGlyph>& glyphs) {
    std::string text;
    if (!ReadWholeFile(FontPath(file), text)) return false;
    glyphs = ParseJhf(text);
    return !glyphs.empty();
}

void Place(uint8_t byte, const std::vector<HersheyGlyph>& glyphs, int record) {
    if (record < 1 || size_t(record) > glyphs.size()) return;
    Font.glyphs[byte] = glyphs[size_t(record - 1)];
    Font.present[byte] = true;
}

void LoadFont() {
    if (Font.loaded) return;
    Font.loaded = true;
    std::vector<HersheyGlyph> files[FontFileCount];
    bool readable[FontFileCount];
    for (int f = 0; f < FontFileCount; ++f) readable[f] = ReadFontFile(FontFile(f), files[f]);
    Font.available = readable[Roman];
    if (!Font.available) return;
    for (int byte = FirstRomanByte; byte <= LastRomanByte; ++byte) {
        Place(uint8_t(byte), files[Roman], byte - FirstRomanByte + RomanRecordOfSpace);
    }
    for (const CyrillicSource& source : CyrillicSources) {
        if (readable[source.file]) Place(source.byte, files[source.file], source.record);
    }
}

// --- Drawing.

void Plot(int32_t x, int32_t y, uint16_t colour) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
    PutPixel(int16_t(x), int16_t(y), colour);
}

// A one-pixel Bresenham line, both ends included.
void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0)) return;
    if ((x0 >= ScreenWidth && x1 >= ScreenWidth) || (y0 >= ScreenHeight && y1 >= ScreenHeight)) return;
    int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        Plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

bool UsesBitmapFont() {
    if (Style.font == DefaultFont) return true;
    LoadFont();
    return !Font.available;
}

int32_t AdvanceUnits(uint8_t byte) {
    if (!Font.present[byte]) return BlankAdvanceUnits;
    return Font.glyphs[byte].right - Font.glyphs[byte].left;
}

void DrawStrokedGlyph(const HersheyGlyph& glyph, int32_t x, int32_t penUnits, int32_t baselineRow,
                      uint16_t colour) {
    auto column = [&](const HersheyPoint& p) {
        return int32_t(x + ScaleUnits(penUnits + p.x - glyph.left));
    };
    auto row = [&](const HersheyPoint& p) {
        return int32_t(baselineRow + ScaleUnits(p.y - HersheyBaseline));
    };
    for (const auto& stroke : glyph.strokes) {
        if (stroke.size() == 1) Plot(column(stroke[0]), row(stroke[0]), colour);
        for (size_t i = 1; i < stroke.size(); ++i) {
            Line(column(stroke[i - 1]), row(stroke[i - 1]), column(stroke[i]), row(stroke[i]), colour);
        }
    }
}

void OutStrokedText(int32_t x, int32_t y, std::string_view text, uint16_t colour) {
    int32_t baselineRow = int32_t(y + ScaleUnits(BoxHeightUnits));
    int32_t penUnits = 0;
    for (char c : text) {
        uint8_t byte = uint8_t(c);
        if (x + ScaleUnits(penUnits) >= ScreenWidth) return;  // the rest is off the screen
        if (Font.present[byte]) DrawStrokedGlyph(Font.glyphs[byte], x, penUnits, baselineRow, colour);
        penUnits += AdvanceUnits(byte);
    }
}

// The 8 x 8 font, each pixel a square of `size` pixels.
void OutBitmapText(int32_t x, int32_t y, std::string_view text, uint16_t colour) {
    int32_t cell = BitmapGlyphSize * Style.size;
    for (char c : text) {
        if (x >= ScreenWidth) return;
        if (const uint8_t* glyph = BitmapGlyph(uint8_t(c))) {
            for (int row = 0; row < BitmapGlyphSize; ++row) {
                for (int col = 0; col < BitmapGlyphSize; ++col) {
                    if (!(glyph[row] & (0x80 >> col))) continue;
                    for (int dy = 0; dy < Style.size; ++dy) {
                        for (int dx = 0; dx < Style.size; ++dx) {
                            Plot(x + col * Style.size + dx, y + row * Style.size + dy, colour);
                        }
                    }
                }
            }
        }
        x += cell;
    }
}

// --- Reading .jhf records.

int ParseField(std::string_view field) {
    int value = 0;
    bool digits = false;
    for (char c : field) {
        if (c == ' ') {
            if (digits) return -1;  // a blank inside the number
            continue;
        }
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        digits = true;
    }
    return digits ? value : -1;
}

std::string_view NextLine(std::string_view text, size_t& pos) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end < text.size() ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

int8_t Offset(char c) { return int8_t(int(uint8_t(c)) - 'R'); }

HersheyGlyph GlyphFromPairs(int32_t number, std::string_view pairs) {
    HersheyGlyph glyph;
    glyph.number = number;
    if (pairs.size() < 2) return glyph;
    glyph.left = Offset(pairs[0]);
    glyph.right = Offset(pairs[1]);
    bool penDown = false;
    for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
            penDown = false;
            continue;
        }
        if (!penDown) glyph.strokes.emplace_back();
        penDown = true;
        glyph.strokes.back().push_back({Offset(pairs[i]), Offset(pairs[i + 1])});
    }
    return glyph;
}

}  // namespace

// --- The parser and the font's table, for the run-time and its tests.

std::vector<HersheyGlyph> ParseJhf(std::string_view text) {
    constexpr size_t HeaderLength = 8;
    std::vector<HersheyGlyph> glyphs;
    size_t pos = 0;
    while (pos < text.size()) {
        std::string_view line = NextLine(text, pos);
        if (line.size() < HeaderLength) continue;
        int number = ParseField(line.substr(0, 5));
        int vertices = ParseField(line.substr(5, 3));
        if (number < 0 || vertices < 1) continue;
        std::string pairs(line.substr(HeaderLength));
        size_t wanted = size_t(vertices) * 2;
        while (pairs.size() < wanted && pos < text.size()) pairs += NextLine(text, pos);
        if (pairs.size() > wanted) pairs.resize(wanted);
        glyphs.push_back(GlyphFromPairs(number, pairs));
    }
    return glyphs;
}

bool StrokedGlyphSource(uint8_t byte, GlyphSource& source) {
    if (byte >= FirstRomanByte && byte <= LastRomanByte) {
        source = {FontFileNames[Roman], byte - FirstRomanByte + RomanRecordOfSpace};
        return true;
    }
    for (const CyrillicSource& cyrillic : CyrillicSources) {
        if (cyrillic.byte == byte) {
            source = {FontFileNames[cyrillic.file], cyrillic.record};
            return true;
        }
    }
    return false;
}

const HersheyGlyph* StrokedGlyph(uint8_t byte) {
    LoadFont();
    return Font.present[byte] ? &Font.glyphs[byte] : nullptr;
}

bool StrokedFontAvailable() {
    LoadFont();
    return Font.available;
}

// --- Platform internals.

void ResetTextStyle() { Style = {DefaultFont, HorizDir, 1}; }

void SetFontDirectoriesForTesting(std::string_view hersheyDir, std::string_view extraDir) {
    HersheyDirOverride = hersheyDir;
    ExtraDirOverride = extraDir;
    DropStrokedFont();
}

void DropStrokedFont() {
    Font.loaded = false;
    Font.available = false;
    for (int byte = 0; byte < 256; ++byte) {
        Font.present[byte] = false;
        Font.glyphs[byte] = HersheyGlyph();
    }
}

// --- graph.h: the text operations.

void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size) {
    Style.font = font;
    Style.direction = direction;
    Style.size = std::clamp<uint16_t>(size, 1, 10);
}

void OutTextXY(int16_t x, int16_t y, std::string_view cp866Text) {
    uint16_t colour = GetColor();
    if (UsesBitmapFont()) {
        OutBitmapText(x, y, cp866Text, colour);
    } else {
        OutStrokedText(x, y, cp866Text, colour);
    }
}

int16_t TextWidth(std::string_view cp866Text) {
    int64_t width;
    if (UsesBitmapFont()) {
        width = int64_t(cp866Text.size()) * BitmapGlyphSize * Style.size;
    } else {
        int64_t units = 0;
        for (char c : cp866Text) units += AdvanceUnits(uint8_t(c));
        width = ScaleUnits(units);
    }
    return int16_t(std::min<int64_t>(width, INT16_MAX));
}
