/*
 * Holds the notes' wording and a built-in pixel font, and blends a note into ARGB rows already
 * painted. Text is decoded from UTF-8 to code points, which give both the width of the box and the
 * glyphs drawn in it. PaintNote takes its box from NoteBox, darkens what lies under it and then
 * sets the ink pixels. It works on whichever band of rows it is handed, so a note may be painted
 * in pieces.
 */
#include "host/overlay.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A small pixel font, 5 x 9 (two rows below the line for descenders), with
// just the letters the notes use. Each glyph gives its rows from the top,
// '|' between them; rows left out at the end are blank.
struct Glyph {
    char32_t code;
    // Leading bars stand for blank rows: "||" puts the first drawn row at row 2, where the small
    // letters begin.
    const char* rows;
};

// Found by code point, so Cyrillic and Latin letters of the same shape each need an entry of their
// own. A note with a new character needs its glyph here, or a gap is shown.
constexpr Glyph Glyphs[] = {
    {U' ', ""},
    {U'П', "#####|#...#|#...#|#...#|#...#|#...#|#...#"},
    {U'Г', "#####|#....|#....|#....|#....|#....|#...."},
    {U'P', "####.|#...#|#...#|####.|#....|#....|#...."},
    {U'V', "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.."},
    {U'а', "|||.###.|....#|.####|#...#|.####"},
    {U'a', "|||.###.|....#|.####|#...#|.####"},
    {U'у', "||#...#|#...#|#...#|#..##|.##.#|....#|.###."},
    {U'u', "||#...#|#...#|#...#|#..##|.##.#"},
    {U'з', "||.###.|#...#|..##.|#...#|.###."},
    {U's', "||.####|#....|.###.|....#|####."},
    {U'с', "||.###.|#....|#....|#...#|.###."},
    {U'e', "||.###.|#...#|#####|#....|.###."},
    {U'р', "||####.|#...#|#...#|####.|#....|#...."},
    {U'о', "||.###.|#...#|#...#|#...#|.###."},
    {U'o', "||.###.|#...#|#...#|#...#|.###."},
    {U'м', "||#...#|##.##|#.#.#|#...#|#...#"},
    {U'm', "||##.#.|#.#.#|#.#.#|#.#.#|#.#.#"},
    {U'к', "||#...#|#..#.|###..|#..#.|#...#"},
    {U'т', "||#####|..#..|..#..|..#..|..#.."},
    {U'ь', "||#....|#....|####.|#...#|####."},
    {U'l', ".##..|..#..|..#..|..#..|..#..|..#..|.###."},
    {U'—', "|||######"},
    {U'%', "##..#|##..#|...#.|..#..|.#...|#..##|#..##"},
    {U'0', ".###.|#...#|#..##|#.#.#|##..#|#...#|.###."},
    {U'1', "..#..|.##..|..#..|..#..|..#..|..#..|.###."},
    {U'2', ".###.|#...#|....#|...#.|..#..|.#...|#####"},
    {U'3', "#####|...#.|..#..|...#.|....#|#...#|.###."},
    {U'4', "...#.|..##.|.#.#.|#..#.|#####|...#.|...#."},
    {U'5', "#####|#....|####.|....#|....#|#...#|.###."},
    {U'6', "..##.|.#...|#....|####.|#...#|#...#|.###."},
    {U'7', "#####|....#|...#.|..#..|.#...|.#...|.#..."},
    {U'8', ".###.|#...#|#...#|.###.|#...#|#...#|.###."},
    {U'9', ".###.|#...#|#...#|.####|....#|...#.|.##.."},
    // For the pause's hint and the screenshot's note.
    {U'С', ".###.|#...#|#....|#....|#....|#...#|.###."},
    {U'н', "||#...#|#...#|#####|#...#|#...#"},
    {U'и', "||#...#|#..##|#.#.#|##..#|#...#"},
    {U'л', "||..###|.#..#|.#..#|.#..#|#...#"},
    {U'ю', "||#..#.|#.#.#|###.#|#.#.#|#..#."},
    {U'б', ".####|#....|####.|#...#|#...#|#...#|.###."},
    {U'я', "||.####|#...#|.####|..#.#|#...#"},
    {U'в', "||####.|#...#|####.|#...#|####."},
    {U'ш', "||#.#.#|#.#.#|#.#.#|#.#.#|#####"},
    {U'е', "||.###.|#...#|#####|#....|.###."},
    {U'п', "||#####|#...#|#...#|#...#|#...#"},
    {U'R', "####.|#...#|#...#|####.|#.#..|#..#.|#...#"},
    {U'C', ".###.|#...#|#....|#....|#....|#...#|.###."},
    {U't', ".#...|.#...|####.|.#...|.#...|.#..#|..##."},
    {U'r', "||#.##.|##..#|#....|#....|#...."},
    {U'v', "||#...#|#...#|#...#|.#.#.|..#.."},
    {U'p', "||####.|#...#|#...#|####.|#....|#...."},
    {U'n', "||####.|#...#|#...#|#...#|#...#"},
    {U'g', "||.####|#...#|#...#|.####|....#|.###."},
    {U'k', "#....|#....|#..#.|#.#..|##...|#.#..|#..#."},
    {U'y', "||#...#|#...#|#...#|#..##|.##.#|....#|.###."},
    {U'd', "....#|....#|.####|#...#|#...#|#...#|.####"},
    {U'i', "..#..||.##..|..#..|..#..|..#..|.###."},
    {U':', "||..#..|||..#.."},
    {U'-', "|||.###."},
    {U'.', "||||||..#.."},
};

constexpr int GlyphRows = 9;
constexpr int Scale = 2;                 // picture pixels a font pixel
// Five columns and one of space, doubled: 12 picture pixels.
constexpr int Advance = 6 * Scale;       // glyph and the gap after it
constexpr int TextHeight = GlyphRows * Scale;
constexpr int Padding = 8;
constexpr uint32_t InkArgb = 0xFFFFFFFF;

const Glyph* GlyphFor(char32_t code) {
    for (const Glyph& glyph : Glyphs) {
        if (glyph.code == code) return &glyph;
    }
    return nullptr;
}

// UTF-8 to code points; a broken sequence gives U+FFFD.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length. A continuation byte or an impossible lead
        // gives 0.
        const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : byte >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding takes up again at the very next one.
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For D0 9F the mask is 0x1F, leaving 0x10; shifted by
        // six and joined with 0x1F it makes U+041F.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

// Row `row` of a glyph, five characters of '#' and '.', or "" when blank.
std::string_view GlyphRow(const Glyph& glyph, int row) {
    std::string_view rows = glyph.rows;
    for (int r = 0; r < row; ++r) {
        const size_t bar = rows.find('|');
        // The glyph has fewer rows than asked for, so the rest is blank.
        if (bar == std::string_view::npos) return {};
        rows.remove_prefix(bar + 1);
    }
    return rows.substr(0, rows.find('|'));
}

// Quarters each colour channel. The mask drops the bits the shift carried in from the channel
// above: 0x804020 becomes 0x201008. Alpha is set to opaque.
uint32_t Darkened(uint32_t argb) { return 0xFF000000u | ((argb >> 2) & 0x3F3F3F); }

}  // namespace

std::string PauseNoteText() { return "Пауза — Pause"; }

std::string PauseHintText() { return "любая клавиша — any key"; }

std::string ScreenshotNoteText(const std::string& fileName) {
    return fileName.empty() ? "Снимок не записан — not saved" : "Снимок: " + fileName;
}

std::string VolumeNoteText(int volume) {
    const std::string level = std::to_string(volume) + " %";
    return "Громкость " + level + " — Volume " + level;
}

PictureRect NoteBox(std::string_view text, int middleRow) {
    // The last glyph has no gap after it, hence the Scale taken off. The pause note's 13
    // characters give 13 * 12 - 2 + 16 = 170 pixels, so x is 235. Width counts code points, not
    // bytes.
    const int width = static_cast<int>(Decode(text).size()) * Advance - Scale + 2 * Padding;
    const int height = TextHeight + 2 * Padding;
    // The height is 34, so row 240 gives rows 223 to 256 and row 274 starts at 257: the two pause
    // bands meet without overlapping. An overlap would be darkened twice.
    return PictureRect{(PictureWidth - width) / 2, middleRow - height / 2, width, height};
}

void PaintNote(std::string_view text, int middleRow, int first, int last, uint8_t* target, int pitch) {
    const PictureRect box = NoteBox(text, middleRow);
    // The rows painted are those shared by the caller's band, the box and the picture; `bottom` is
    // inclusive.
    const int top = std::max({first, box.y, 0});
    const int bottom = std::min({last, box.y + box.h - 1, PictureHeight - 1});
    if (top > bottom) return;
    // A long text makes the box wider than the picture and box.x negative, so both sides are
    // clipped; `right` is exclusive.
    const int left = std::max(box.x, 0), right = std::min(box.x + box.w, PictureWidth);
    const std::u32string codes = Decode(text);
    const int textTop = box.y + Padding;
    for (int y = top; y <= bottom; ++y) {
        // `target` and `pitch` must keep each row aligned for 32-bit access. `target` stands for
        // row `first`, not for the top of the box.
        auto* row = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y - first) * pitch);
        std::vector<uint32_t> pixels(row + left, row + right);
        // This reads what is already there, so the picture's rows must be painted before the note,
        // and afresh before the note is painted on them again.
        for (uint32_t& pixel : pixels) pixel = Darkened(pixel);
        const int fontRow = (y - textTop) / Scale;
        // The first test is needed because division rounds towards zero: one row above the text,
        // -1 / 2 is 0 and would draw the top font row too early.
        if (y >= textTop && fontRow < GlyphRows) {
            for (size_t c = 0; c < codes.size(); ++c) {
                const Glyph* glyph = GlyphFor(codes[c]);
                // A character without a glyph still takes its place, since positions come from the
                // index `c`.
                if (glyph == nullptr) continue;
                const std::string_view ink = GlyphRow(*glyph, fontRow);
                const int glyphLeft = box.x + Padding + static_cast<int>(c) * Advance;
                for (size_t k = 0; k < ink.size(); ++k) {
                    if (ink[k] != '#') continue;
                    for (int s = 0; s < Scale; ++s) {
                        const int x = glyphLeft + static_cast<int>(k) * Scale + s;
                        // Clips single pixels, so a glyph cut by the picture's edge is drawn in
                        // part and nothing is written outside `pixels`.
                        if (x >= left && x < right) pixels[static_cast<size_t>(x - left)] = InkArgb;
                    }
                }
            }
        }
        std::memcpy(row + left, pixels.data(), pixels.size() * sizeof(uint32_t));
    }
}

bool NoteFontHas(std::string_view text) {
    // A broken sequence decodes to U+FFFD, which has no glyph, so it gives false; an empty text
    // gives true.
    for (char32_t code : Decode(text)) {
        if (GlyphFor(code) == nullptr) return false;
    }
    return true;
}
