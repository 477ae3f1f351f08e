// Code page 866 <-> Unicode, and UTF-8 on the Unicode side.
#include "dos/cp866.h"

namespace {

// 0x80 to 0xFF. The letters А to п, then the box drawing block, the letters
// р to я, and the last row of extra letters and signs.
constexpr char16_t UpperHalf[128] = {
    // 0x80: А to Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0: а to п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: р to я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

constexpr char32_t Replacement = 0xFFFD;

// Decodes one UTF-8 character starting at `pos` and moves past it. A
// malformed sequence (stray continuation byte, truncated or overlong form,
// surrogate, beyond U+10FFFF) gives Replacement and skips one byte.
char32_t NextCharacter(std::string_view text, size_t& pos) {
    uint8_t lead = uint8_t(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || pos + size_t(length) > text.size()) {
        ++pos;
        return Replacement;
    }
    char32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = uint8_t(text[pos + size_t(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += size_t(length);
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t Cp866ToUnicode(uint8_t byte) {
    return byte < 0x80 ? char32_t(byte) : char32_t(UpperHalf[byte - 0x80]);
}

bool UnicodeToCp866(char32_t character, uint8_t& byte) {
    if (character < 0x80) {
        byte = uint8_t(character);
        return true;
    }
    // The Cyrillic letters are the common case: straight arithmetic.
    if (character >= 0x0410 && character <= 0x043F) {
        byte = uint8_t(0x80 + (character - 0x0410));
        return true;
    }
    if (character >= 0x0440 && character <= 0x044F) {
        byte = uint8_t(0xE0 + (character - 0x0440));
        return true;
    }
    for (int i = 0; i < 128; ++i) {
        if (UpperHalf[i] == character) {
            byte = uint8_t(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Utf8ToCp866(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        uint8_t byte = '?';
        if (!UnicodeToCp866(NextCharacter(utf8, pos), byte)) byte = '?';
        out += char(byte);
    }
    return out;
}

std::string Cp866ToUtf8(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    for (char c : cp866) AppendUtf8(out, Cp866ToUnicode(uint8_t(c)));
    return out;
}
