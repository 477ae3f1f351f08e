/*
 * Turns the browser's names for keys into the game's key codes, and its modifier flags into one
 * bit mask. A name is looked up in a table of exact matches first, then tried against the letter,
 * digit, keypad and function key patterns. Nothing is kept between calls, so the two public
 * functions do not depend on each other.
 */
#include "host/web_keys.h"

#include <array>

namespace {

struct NamedKey {
    std::string_view code;
    KeyCode key;
};

// The keys that do not follow a pattern of names (KeyA, Digit1, F1, Numpad1).
constexpr std::array<NamedKey, 45> NamedKeys{{
    {"Enter", KeyReturn},        {"Escape", KeyEscape},           {"Backspace", KeyBackspace},
    {"Tab", KeyTab},             {"Space", KeySpace},             {"ArrowUp", KeyUp},
    {"ArrowDown", KeyDown},      {"ArrowLeft", KeyLeft},          {"ArrowRight", KeyRight},
    {"Home", KeyHome},           {"End", KeyEnd},                 {"PageUp", KeyPageUp},
    {"PageDown", KeyPageDown},   {"Insert", KeyInsert},           {"Delete", KeyDelete},
    {"Minus", '-'},              {"Equal", '='},                  {"BracketLeft", '['},
    {"BracketRight", ']'},       {"Backslash", '\\'},             {"Semicolon", ';'},
    {"Quote", '\''},             {"Backquote", '`'},              {"Comma", ','},
    {"Period", '.'},             {"Slash", '/'},                  {"NumpadDecimal", KeyKpPeriod},
    {"NumpadEnter", KeyKpEnter}, {"NumpadDivide", KeyKpDivide},   {"NumpadMultiply", KeyKpMultiply},
    {"NumpadSubtract", KeyKpMinus}, {"NumpadAdd", KeyKpPlus},     {"CapsLock", KeyCapsLock},
    {"NumLock", KeyNumLock},     {"ShiftLeft", KeyLeftShift},     {"ShiftRight", KeyRightShift},
    {"ControlLeft", KeyLeftCtrl}, {"ControlRight", KeyRightCtrl}, {"AltLeft", KeyLeftAlt},
    {"AltRight", KeyRightAlt},   {"F10", KeyF10},                 {"F11", KeyF11},
    {"F12", KeyF12},             {"IntlBackslash", '\\'},         {"NumpadEqual", '='},
}};

// The digit that ends `code` after `prefix` ("Digit7" -> 7), or -1.
int DigitAfter(std::string_view code, std::string_view prefix) {
    // Exactly one character may follow the prefix: "F12" after "F" has two and gives -1, which is
    // why F10 to F12 stand in the table.
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return -1;
    const char c = code.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

KeyCode KeyForDomCode(std::string_view code) {
    for (const NamedKey& named : NamedKeys) {
        if (named.code == code) return named.key;
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        // Letters come out in lower case, "KeyA" as 'a'; Shift is told apart, in the modifier
        // bits.
        return KeyCode(code[3] - 'A' + 'a');
    }
    if (const int digit = DigitAfter(code, "Digit"); digit >= 0) return KeyCode('0' + digit);
    if (const int digit = DigitAfter(code, "Numpad"); digit >= 0) return KeyKpDigit(digit);
    // "F0" gives 0 and falls through to no key; "F9" gives KeyF1 + 8.
    if (const int number = DigitAfter(code, "F"); number >= 1) return KeyF1 + (number - 1);
    return 0;
}

// The flags do not say which side is held, so a right Shift, Ctrl or Alt sets the left key's bit
// too.
uint16_t ModifiersForDom(bool shift, bool ctrl, bool alt, bool capsLock, bool numLock) {
    return uint16_t((shift ? ModLeftShift : 0) | (ctrl ? ModLeftCtrl : 0) | (alt ? ModLeftAlt : 0) |
                    (capsLock ? ModCapsLock : 0) | (numLock ? ModNumLock : 0));
}
