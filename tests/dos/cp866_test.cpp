// Code page 866 and UTF-8: the game's messages stand in the source as
// readable text and reach the console byte for byte as DOS showed them.
#include <gtest/gtest.h>

#include <string>

#include "dos/cp866.h"

namespace {

TEST(Cp866, EveryByteSurvivesTheWayToUtf8AndBack) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string one(1, char(byte));
        std::string utf8 = Cp866ToUtf8(one);
        EXPECT_EQ(Utf8ToCp866(utf8), one) << "byte " << byte;
        uint8_t back = 0;
        ASSERT_TRUE(UnicodeToCp866(Cp866ToUnicode(uint8_t(byte)), back)) << "byte " << byte;
        EXPECT_EQ(back, byte);
    }
}

TEST(Cp866, TableMatchesTheCodePage) {
    struct Case {
        uint8_t byte;
        char32_t unicode;
    };
    const Case cases[] = {
        {0x0A, 0x000A}, {0x0D, 0x000D}, {0x41, U'A'},   {0x7E, U'~'},   {0x80, U'А'},
        {0x89, U'Й'},   {0x9F, U'Я'},   {0xA0, U'а'},   {0xAF, U'п'},   {0xB0, U'░'},
        {0xB3, U'│'},   {0xBA, U'║'},   {0xC4, U'─'},   {0xC9, U'╔'},   {0xCD, U'═'},
        {0xD5, U'╒'},   {0xDB, U'█'},   {0xDF, U'▀'},   {0xE0, U'р'},   {0xED, U'э'},
        {0xEF, U'я'},   {0xF0, U'Ё'},   {0xF1, U'ё'},   {0xF2, U'Є'},   {0xF7, U'ў'},
        {0xF8, U'°'},   {0xF9, U'∙'},   {0xFA, U'·'},   {0xFB, U'√'},   {0xFC, U'№'},
        {0xFD, U'¤'},   {0xFE, U'■'},   {0xFF, 0x00A0},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp866ToUnicode(c.byte), c.unicode) << "byte " << int(c.byte);
}

TEST(Cp866, GameMessagesConvertByteForByte) {
    EXPECT_EQ(Utf8ToCp866(" Инициация графики ..."),
              "\x20\x88\xAD\xA8\xE6\xA8\xA0\xE6\xA8\xEF\x20\xA3\xE0\xA0\xE4\xA8\xAA\xA8\x20...");
    EXPECT_EQ(Utf8ToCp866(" Ошибка файла levels.inf! "),
              " \x8E\xE8\xA8\xA1\xAA\xA0 \xE4\xA0\xA9\xAB\xA0 levels.inf! ");
    EXPECT_EQ(Utf8ToCp866("Ёлка, ёж, подъём"), "\xF0\xAB\xAA\xA0, \xF1\xA6, \xAF\xAE\xA4\xEA\xF1\xAC");
    EXPECT_EQ(Cp866ToUtf8("\x8E\xE8\xA8\xA1\xAA\xA0!"), "Ошибка!");
}

TEST(Cp866, CharactersTheCodePageLacksBecomeQuestionMarks) {
    const struct {
        const char* utf8;
        const char* cp866;
    } cases[] = {
        {"€5", "?5"},                 // not in the code page
        {"ok ✓", "ok ?"},             // three-byte character
        {"\xF0\x9F\x9A\x81!", "?!"},  // four-byte character
        {"a\xFFz", "a?z"},            // not UTF-8 at all
        {"a\x80z", "a?z"},            // stray continuation byte
        {"a\xD0", "a?"},              // cut off at the end
        {"\xC0\xAF", "??"},           // overlong form of '/'
        {"\xED\xA0\x80", "???"},      // surrogate half
        {"Ä é", "? ?"},               // Latin letters with marks
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp866(c.utf8), c.cp866) << c.utf8;
}

}  // namespace
