#include "host/pc_keyboard.h"

#include <algorithm>

namespace {

constexpr Keystroke Extended(uint8_t scanCode) { return Keystroke{0, scanCode}; }
constexpr Keystroke Character(uint8_t character) { return Keystroke{character, 0}; }

// Scan codes of the PC's extended keys.
constexpr uint8_t ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
                  ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83,
                  ScanF1 = 59, ScanF11 = 133, ScanF12 = 134, ScanShiftTab = 15;

std::optional<Keystroke> NavigationKey(KeyCode key) {
    switch (key) {
    case KeyUp: return Extended(ScanUp);
    case KeyDown: return Extended(ScanDown);
    case KeyLeft: return Extended(ScanLeft);
    case KeyRight: return Extended(ScanRight);
    case KeyHome: return Extended(ScanHome);
    case KeyEnd: return Extended(ScanEnd);
    case KeyPageUp: return Extended(ScanPgUp);
    case KeyPageDown: return Extended(ScanPgDn);
    case KeyInsert: return Extended(ScanIns);
    case KeyDelete: return Extended(ScanDel);
    case KeyF11: return Extended(ScanF11);
    case KeyF12: return Extended(ScanF12);
    default: break;
    }
    if (key >= KeyF1 && key <= KeyF10) {
        return Extended(static_cast<uint8_t>(ScanF1 + (key - KeyF1)));
    }
    return std::nullopt;
}

// The keypad's digit keys: digits while Num Lock is on (Shift turns that
// round, as on the PC), the navigation keys printed below them otherwise.
std::optional<Keystroke> KeypadKey(KeyCode key, bool digits) {
    struct KeypadEntry {
        KeyCode key;
        uint8_t character;
        uint8_t scanCode;  // 0: nothing without Num Lock (the middle key)
    };
    static constexpr KeypadEntry table[] = {
        {KeyKpDigit(0), '0', ScanIns},   {KeyKpDigit(1), '1', ScanEnd},  {KeyKpDigit(2), '2', ScanDown},
        {KeyKpDigit(3), '3', ScanPgDn},  {KeyKpDigit(4), '4', ScanLeft}, {KeyKpDigit(5), '5', 0},
        {KeyKpDigit(6), '6', ScanRight}, {KeyKpDigit(7), '7', ScanHome}, {KeyKpDigit(8), '8', ScanUp},
        {KeyKpDigit(9), '9', ScanPgUp},  {KeyKpPeriod, '.', ScanDel},
    };
    for (const KeypadEntry& entry : table) {
        if (entry.key != key) continue;
        if (digits) return Character(entry.character);
        if (entry.scanCode == 0) return std::nullopt;
        return Extended(entry.scanCode);
    }
    switch (key) {
    case KeyKpEnter: return Character(13);
    case KeyKpDivide: return Character('/');
    case KeyKpMultiply: return Character('*');
    case KeyKpMinus: return Character('-');
    case KeyKpPlus: return Character('+');
    default: return std::nullopt;
    }
}

// What Shift makes of the unshifted characters of a US keyboard.
uint8_t Shifted(uint8_t c) {
    static constexpr char plain[] = "1234567890-=[]\\;',./`";
    static constexpr char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    for (int i = 0; plain[i] != '\0'; ++i) {
        if (plain[i] == static_cast<char>(c)) return static_cast<uint8_t>(shifted[i]);
    }
    return c;
}

// Alt with a key of the main block gives 0 and the PC's scan code of that
// key, row by row as the keys stand on a US keyboard; Alt with a digit, -
// or = has a code of its own from 120 on.
std::optional<Keystroke> AltKey(KeyCode key) {
    struct AltRow {
        const char* keys;
        uint8_t firstScanCode;
    };
    static constexpr AltRow rows[] = {
        {"qwertyuiop[]", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43}, {"1234567890-=", 120}};
    for (const AltRow& row : rows) {
        for (int i = 0; row.keys[i] != '\0'; ++i) {
            if (key == static_cast<unsigned char>(row.keys[i])) {
                return Extended(static_cast<uint8_t>(row.firstScanCode + i));
            }
        }
    }
    return std::nullopt;
}

std::optional<Keystroke> ControlKey(KeyCode key) {
    if (key >= 'a' && key <= 'z') return Character(static_cast<uint8_t>(key - 'a' + 1));
    switch (key) {
    case KeyReturn: return Character(10);
    case KeyEscape: return Character(27);
    case KeyBackspace: return Character(127);
    case KeySpace: return Character(' ');
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<Keystroke> KeystrokeFor(KeyCode key, uint16_t modifiers) {
    const bool shift = (modifiers & ModShift) != 0;
    const bool ctrl = (modifiers & ModCtrl) != 0;
    const bool alt = (modifiers & ModAlt) != 0;
    const bool caps = (modifiers & ModCapsLock) != 0;
    const bool numLock = (modifiers & ModNumLock) != 0;

    // Alt+Enter is the window's (fullscreen), and Alt with anything else
    // but the main block's keys is left to the desktop.
    if (alt) return ctrl ? std::nullopt : AltKey(key);
    // Arrows and the like keep their codes whatever modifier is held, so a
    // held Shift or Ctrl never costs the player a move.
    if (std::optional<Keystroke> navigation = NavigationKey(key)) return navigation;
    if (std::optional<Keystroke> keypad = KeypadKey(key, numLock != shift)) return keypad;
    if (key >= KeyKpDivide && key <= KeyKpPeriod) return std::nullopt;
    if (key == KeyTab) return shift ? Extended(ScanShiftTab) : Character(9);
    if (ctrl) return ControlKey(key);

    switch (key) {
    case KeyReturn: return Character(13);
    case KeyEscape: return Character(27);
    case KeyBackspace: return Character(8);
    default: break;
    }
    if (key < 32 || key > 126) return std::nullopt;
    const uint8_t c = static_cast<uint8_t>(key);
    if (c >= 'a' && c <= 'z') {
        return Character(shift != caps ? static_cast<uint8_t>(c - 'a' + 'A') : c);
    }
    return Character(shift ? Shifted(c) : c);
}

uint64_t TypematicRepeatsDue(uint64_t pressedAt, uint64_t now) {
    if (now < pressedAt + TypematicDelayMicros) return 0;
    const uint64_t sinceFirst = now - pressedAt - TypematicDelayMicros;
    return 1 + sinceFirst * TypematicRepeatsPerSecond / 1'000'000;
}

void TypematicKey::Press(KeyCode key, uint64_t now, int32_t place) {
    held_ = true;
    key_ = key;
    place_ = place;
    pressedAt_ = now;
    repeatsGiven_ = 0;
}

void TypematicKey::Release(int32_t place) {
    if (place == place_) held_ = false;
}

uint64_t TypematicKey::TakeRepeatsDue(uint64_t now) {
    if (!held_) return 0;
    const uint64_t due = TypematicRepeatsDue(pressedAt_, now);
    if (due <= repeatsGiven_) return 0;
    const uint64_t owed = std::min(due - repeatsGiven_, BacklogLimit);
    repeatsGiven_ = due;
    return owed;
}

void TypedKeys::Add(Keystroke key) {
    if (keys_.size() < Limit) keys_.push_back(key);
}

void TypedKeys::DeliverTo(KeyboardSink& buffer) {
    for (Keystroke key : keys_) {
        if (!buffer.Push(key)) break;
    }
    keys_.clear();
}
