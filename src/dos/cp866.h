// Code page 866, the DOS Cyrillic character set the game's console and its
// level names use, and its conversion to and from the UTF-8 in which the
// game's messages stand in the source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character a code page 866 byte stands for. Bytes below 0x80
// are ASCII; 0x00 to 0x1F are the control characters themselves, so that
// CR and LF keep their meaning on the way to standard output.
char32_t Cp866ToUnicode(uint8_t byte);
// The code page 866 byte for a Unicode character; false when it has none.
bool UnicodeToCp866(char32_t character, uint8_t& byte);

// UTF-8 text to code page 866, one byte per character; a character the code
// page lacks, and every malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp866(std::string_view utf8);
// Code page 866 bytes to UTF-8.
std::string Cp866ToUtf8(std::string_view cp866);
