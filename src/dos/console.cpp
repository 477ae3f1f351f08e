// The text console: 80 x 25 characters of code page 866 with a cursor, as
// the DOS screen kept them, and its picture in the VGA 8 x 16 font. Every
// text written is also echoed to the host in UTF-8.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "dos/bitmap_font.h"
#include "dos/cp866.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/platform_internal.h"
#include "host/host.h"

namespace {

constexpr uint8_t Blank = ' ';
constexpr uint8_t LightGrey = 7;
constexpr uint8_t Black = 0;
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
constexpr int TopRow = 40;  // 25 rows of 16 pixels, centred in 480

struct ConsoleState {
    uint8_t cells[ConsoleRows][ConsoleColumns];
    int column;
    int row;
};

ConsoleState Console;
// Whether standard output stands at the start of a line: nothing echoed
// yet, or the last text echoed ended its line.
bool EchoAtLineStart = true;

void ClearCells() {
    std::memset(Console.cells, Blank, sizeof Console.cells);
    Console.column = 0;
    Console.row = 0;
}

void ScrollUp() {
    std::memmove(Console.cells[0], Console.cells[1], sizeof Console.cells - sizeof Console.cells[0]);
    std::memset(Console.cells[ConsoleRows - 1], Blank, sizeof Console.cells[0]);
}

void NewLine() {
    Console.column = 0;
    if (Console.row == ConsoleRows - 1) {
        ScrollUp();
    } else {
        ++Console.row;
    }
}

// As on the DOS screen: the 80th character of a row takes the cursor to the
// start of the next one at once, scrolling at the bottom.
void PutByte(uint8_t byte) {
    switch (byte) {
        case '\r': Console.column = 0; return;
        case '\n': NewLine(); return;
        case '\a': return;
        case '\b':
            if (Console.column > 0) --Console.column;
            return;
        default: break;
    }
    Console.cells[Console.row][Console.column] = byte;
    if (++Console.column == ConsoleColumns) NewLine();
}

void Echo(std::string_view utf8) {
    if (utf8.empty()) return;
    EchoAtLineStart = utf8.back() == '\n';
    if (Host* host = PlatformHost()) host->EchoConsole(utf8);
}

// --- The console font: a PSF1 file with its own glyph order and a table of
// the Unicode characters each glyph shows.

constexpr uint8_t PsfMagic0 = 0x36;
constexpr uint8_t PsfMagic1 = 0x04;
constexpr uint8_t PsfMode512 = 0x01;
constexpr uint8_t PsfModeHasTable = 0x02;
constexpr uint16_t PsfSeparator = 0xFFFF;
constexpr uint16_t PsfStartSequence = 0xFFFE;
constexpr size_t PsfHeaderSize = 4;
constexpr size_t MostFontBytes = 1 << 20;  // far above any console font

struct ConsoleFont {
    bool loaded = false;
    bool available = false;
    int height = 0;                     // rows drawn of each glyph, at most 16
    std::array<std::array<uint8_t, CellHeight>, 256> glyphs{};  // by cp866 byte
    std::array<bool, 256> present{};
};

ConsoleFont Font;
std::string FontPathOverride;

bool ReadGzip(const std::string& path, std::string& data) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char buffer[8192];
    bool ok = true;
    for (;;) {
        int got = gzread(file, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        data.append(buffer, size_t(got));
        if (data.size() > MostFontBytes) {
            ok = false;
            break;
        }
    }
    gzclose(file);
    return ok;
}

uint16_t ReadUint16(const std::string& data, size_t pos) {
    return uint16_t(uint8_t(data[pos]) | (uint8_t(data[pos + 1]) << 8));
}

// The glyph index for every Unicode character below 0x10000 the table names.
// Sequences (after 0xFFFE) name combinations and are passed over.
bool ReadUnicodeTable(const std::string& data, size_t pos, int glyphCount,
                      std::array<int, 0x10000>& glyphOf) {
    glyphOf.fill(-1);
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (pos + 2 > data.size()) return false;
            uint16_t value = ReadUint16(data, pos);
            pos += 2;
            if (value == PsfSeparator) break;
            if (value == PsfStartSequence) inSequence = true;
            if (inSequence) continue;
            if (glyphOf[value] < 0) glyphOf[value] = glyph;
        }
    }
    return true;
}

bool ParsePsf(const std::string& data) {
    if (data.size() < PsfHeaderSize || uint8_t(data[0]) != PsfMagic0 || uint8_t(data[1]) != PsfMagic1) {
        return false;
    }
    uint8_t mode = uint8_t(data[2]);
    int charSize = uint8_t(data[3]);
    int glyphCount = (mode & PsfMode512) ? 512 : 256;
    size_t glyphBytes = size_t(glyphCount) * size_t(charSize);
    if (charSize == 0 || data.size() < PsfHeaderSize + glyphBytes) return false;
    auto glyphOf = std::make_unique<std::array<int, 0x10000>>();
    if (mode & PsfModeHasTable) {
        if (!ReadUnicodeTable(data, PsfHeaderSize + glyphBytes, glyphCount, *glyphOf)) return false;
    } else {
        // Without a table the glyphs stand in the order of the code page.
        glyphOf->fill(-1);
        for (int byte = 255; byte >= 0; --byte) (*glyphOf)[Cp866ToUnicode(uint8_t(byte))] = byte;
    }
    Font.height = std::min(charSize, CellHeight);
    for (int byte = 0; byte < 256; ++byte) {
        char32_t character = Cp866ToUnicode(uint8_t(byte));
        int glyph = character < 0x10000 ? (*glyphOf)[character] : -1;
        if (glyph < 0) continue;
        const char* rows = data.data() + PsfHeaderSize + size_t(glyph) * size_t(charSize);
        for (int r = 0; r < Font.height; ++r) Font.glyphs[byte][r] = uint8_t(rows[r]);
        Font.present[byte] = true;
    }
    return true;
}

// The VGA 8 x 16 font with Cyrillic, as Linux's console has it.
constexpr const char* ConsoleFontName = "FullCyrSlav-VGA16.psf.gz";

std::string FontPath() {
    return FontPathOverride.empty() ? FontFilePath(ConsoleFontName) : FontPathOverride;
}

// Without the font file the 8 x 8 font, each row doubled, stands in.
void UseBitmapFont() {
    Font.height = CellHeight;
    for (int byte = 0; byte < 256; ++byte) {
        Font.glyphs[byte].fill(0);
        Font.present[byte] = false;
        const uint8_t* glyph = BitmapGlyph(uint8_t(byte));
        if (glyph == nullptr) continue;
        for (int r = 0; r < CellHeight; ++r) Font.glyphs[byte][r] = glyph[r / 2];
        Font.present[byte] = true;
    }
}

void LoadFont() {
    if (Font.loaded) return;
    Font.loaded = true;
    std::string data;
    Font.available = ReadGzip(FontPath(), data) && ParsePsf(data);
    if (!Font.available) UseBitmapFont();
}

void DrawCell(uint8_t* pixels, int column, int row, uint8_t byte) {
    if (!Font.present[byte]) return;
    uint8_t* top = pixels + (TopRow + row * CellHeight) * ScreenWidth + column * CellWidth;
    for (int r = 0; r < Font.height; ++r) {
        uint8_t bits = Font.glyphs[byte][r];
        uint8_t* line = top + r * ScreenWidth;
        for (int c = 0; c < CellWidth; ++c) line[c] = (bits & (0x80 >> c)) ? LightGrey : Black;
    }
}

}  // namespace

// --- crt.h: the console.

// The screen starts afresh; so does the echo, on a line of its own.
void ClrScr() {
    ClearCells();
    if (!EchoAtLineStart) Echo("\n");
}

void StartConsoleLine() {
    if (Console.column != 0) {
        NewLine();
        Echo("\n");
    }
}

void Write(std::string_view utf8Text) {
    std::string bytes = Utf8ToCp866(utf8Text);
    for (char c : bytes) PutByte(uint8_t(c));
    if (!bytes.empty()) Echo(Cp866ToUtf8(bytes));
}

void WriteLn(std::string_view utf8Text) {
    Write(utf8Text);
    NewLine();
    Echo("\n");
}

uint8_t ConsoleCharAt(int column, int row) {
    if (column < 0 || column >= ConsoleColumns || row < 0 || row >= ConsoleRows) return Blank;
    return Console.cells[row][column];
}

std::string ConsoleRowText(int row) {
    if (row < 0 || row >= ConsoleRows) return {};
    std::string text(reinterpret_cast<const char*>(Console.cells[row]), ConsoleColumns);
    size_t end = text.find_last_not_of(char(Blank));
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// --- Platform internals.

void ResetConsole() {
    ClearCells();
    EchoAtLineStart = true;
}

void RenderConsole(uint8_t* pixels) {
    LoadFont();
    std::memset(pixels, Black, size_t(ScreenWidth) * ScreenHeight);
    for (int row = 0; row < ConsoleRows; ++row) {
        for (int column = 0; column < ConsoleColumns; ++column) {
            DrawCell(pixels, column, row, Console.cells[row][column]);
        }
    }
}

void DropConsoleFont() { Font = ConsoleFont(); }

void SetConsoleFontForTesting(std::string_view path) {
    FontPathOverride = path;
    DropConsoleFont();
}
