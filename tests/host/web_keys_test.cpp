// The web host's keyboard: which key each DOM code names, so that the
// browser's keys give the keystrokes the window host's keys give.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "host/web_keys.h"

namespace {

// One row: a DOM code and the modifier bits held with it, then the keystroke they must give. In
// each row just one of the last two fields is nonzero: a typed key has its character and scan code
// 0, an extended key has character 0 and its scan code.
struct DomCase {
    std::string_view code;
    uint16_t modifiers;
    uint8_t character;
    uint8_t scanCode;
};

TEST(WebKeys, DomCodesGiveThePcKeystrokes) {
    // Numpad8 stands here twice because Num Lock decides its meaning: without it the key gives 72,
    // as ArrowUp does, with it the character '8'. Ctrl with C gives 3, the letter's place in the
    // alphabet.
    const DomCase cases[] = {
        {"KeyA", 0, 'a', 0},           {"KeyZ", ModShift, 'Z', 0},      {"KeyH", 0, 'h', 0},
        {"KeyM", ModCapsLock, 'M', 0}, {"Digit0", 0, '0', 0},           {"Digit3", 0, '3', 0},
        {"Digit1", ModShift, '!', 0},  {"Space", 0, ' ', 0},            {"Enter", 0, 13, 0},
        {"NumpadEnter", 0, 13, 0},     {"Escape", 0, 27, 0},            {"Backspace", 0, 8, 0},
        {"Tab", 0, 9, 0},              {"Slash", ModShift, '?', 0},     {"KeyC", ModCtrl, 3, 0},
        {"ArrowUp", 0, 0, 72},         {"ArrowDown", 0, 0, 80},         {"ArrowLeft", 0, 0, 75},
        {"ArrowRight", ModShift, 0, 77}, {"Home", 0, 0, 71},            {"PageDown", 0, 0, 81},
        {"Delete", 0, 0, 83},          {"F1", 0, 0, 59},                {"F10", 0, 0, 68},
        {"F12", 0, 0, 134},            {"Numpad8", 0, 0, 72},           {"Numpad8", ModNumLock, '8', 0},
        {"Numpad0", ModNumLock, '0', 0}, {"NumpadDecimal", 0, 0, 83},   {"NumpadAdd", 0, '+', 0},
    };
    for (const DomCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with modifiers " + std::to_string(c.modifiers));
        const std::optional<Keystroke> got = KeystrokeFor(KeyForDomCode(c.code), c.modifiers);
        // Ends the test at a key that gives nothing, since the next lines dereference the
        // optional.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->character, c.character);
        EXPECT_EQ(got->scanCode, c.scanCode);
    }
}

TEST(WebKeys, KeysThatTypeNothing) {
    // "Digit", "KeyAA" and the empty string name no key, so a match on the prefix alone is not
    // enough. Numpad5 is a real key, but has no keystroke while Num Lock is off.
    for (std::string_view code : {"ShiftLeft", "ControlRight", "AltLeft", "CapsLock", "NumLock",
                                  "MetaLeft", "F13", "Digit", "KeyAA", "", "Numpad5"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(KeystrokeFor(KeyForDomCode(code), 0).has_value());
    }
    // Alt: as in the window, a letter's extended code, nothing with Enter.
    const uint16_t alt = ModifiersForDom(false, false, true, false, false);
    EXPECT_EQ(KeystrokeFor(KeyForDomCode("KeyD"), alt)->scanCode, 32);
    EXPECT_FALSE(KeystrokeFor(KeyForDomCode("Enter"), alt).has_value());
}

TEST(WebKeys, EventFlagsAreModifierBits) {
    EXPECT_EQ(ModifiersForDom(false, false, false, false, false), 0);
    // A browser's shift flag does not tell left from right, so the left bit stands for both.
    // Masking with ModShift compares the shift bits alone.
    EXPECT_EQ(ModifiersForDom(true, false, false, false, false) & ModShift, ModLeftShift);
    EXPECT_EQ(ModifiersForDom(false, true, false, false, false) & ModCtrl, ModLeftCtrl);
    EXPECT_EQ(ModifiersForDom(false, false, true, false, false) & ModAlt, ModLeftAlt);
    EXPECT_EQ(ModifiersForDom(false, false, false, true, true), ModCapsLock | ModNumLock);
}

}  // namespace
