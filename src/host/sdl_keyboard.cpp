#include "host/sdl_keyboard.h"

#include <SDL_keyboard.h>

namespace {

constexpr Keystroke Extended(uint8_t scanCode) { return Keystroke{0, scanCode}; }
constexpr Keystroke Character(uint8_t character) { return Keystroke{character, 0}; }

// Scan codes of the PC's extended keys.
constexpr uint8_t ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
                  ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83,
                  ScanF1 = 59, ScanF11 = 133, ScanF12 = 134, ScanShiftTab = 15;

std::optional<Keystroke> NavigationKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP: return Extended(ScanUp);
    case SDLK_DOWN: return Extended(ScanDown);
    case SDLK_LEFT: return Extended(ScanLeft);
    case SDLK_RIGHT: return Extended(ScanRight);
    case SDLK_HOME: return Extended(ScanHome);
    case SDLK_END: return Extended(ScanEnd);
    case SDLK_PAGEUP: return Extended(ScanPgUp);
    case SDLK_PAGEDOWN: return Extended(ScanPgDn);
    case SDLK_INSERT: return Extended(ScanIns);
    case SDLK_DELETE: return Extended(ScanDel);
    case SDLK_F11: return Extended(ScanF11);
    case SDLK_F12: return Extended(ScanF12);
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        return Extended(static_cast<uint8_t>(ScanF1 + (key - SDLK_F1)));
    }
    return std::nullopt;
}

// The keypad's digit keys: digits while Num Lock is on (Shift turns that
// round, as on the PC), the navigation keys printed below them otherwise.
std::optional<Keystroke> KeypadKey(SDL_Keycode key, bool digits) {
    struct KeypadEntry {
        SDL_Keycode key;
        uint8_t character;
        uint8_t scanCode;  // 0: nothing without Num Lock (the middle key)
    };
    static constexpr KeypadEntry table[] = {
        {SDLK_KP_0, '0', ScanIns},   {SDLK_KP_1, '1', ScanEnd},  {SDLK_KP_2, '2', ScanDown},
        {SDLK_KP_3, '3', ScanPgDn},  {SDLK_KP_4, '4', ScanLeft}, {SDLK_KP_5, '5', 0},
        {SDLK_KP_6, '6', ScanRight}, {SDLK_KP_7, '7', ScanHome}, {SDLK_KP_8, '8', ScanUp},
        {SDLK_KP_9, '9', ScanPgUp},  {SDLK_KP_PERIOD, '.', ScanDel},
    };
    for (const KeypadEntry& entry : table) {
        if (entry.key != key) continue;
        if (digits) return Character(entry.character);
        if (entry.scanCode == 0) return std::nullopt;
        return Extended(entry.scanCode);
    }
    switch (key) {
    case SDLK_KP_ENTER: return Character(13);
    case SDLK_KP_DIVIDE: return Character('/');
    case SDLK_KP_MULTIPLY: return Character('*');
    case SDLK_KP_MINUS: return Character('-');
    case SDLK_KP_PLUS: return Character('+');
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
std::optional<Keystroke> AltKey(SDL_Keycode key) {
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

std::optional<Keystroke> ControlKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Character(static_cast<uint8_t>(key - SDLK_a + 1));
    switch (key) {
    case SDLK_RETURN: return Character(10);
    case SDLK_ESCAPE: return Character(27);
    case SDLK_BACKSPACE: return Character(127);
    case SDLK_SPACE: return Character(' ');
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<Keystroke> KeystrokeFor(SDL_Keycode key, uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    const bool numLock = (modifiers & KMOD_NUM) != 0;

    // Alt+Enter is the window's (fullscreen), and Alt with anything else
    // but the main block's keys is left to the desktop.
    if (alt) return ctrl ? std::nullopt : AltKey(key);
    // Arrows and the like keep their codes whatever modifier is held, so a
    // held Shift or Ctrl never costs the player a move.
    if (std::optional<Keystroke> navigation = NavigationKey(key)) return navigation;
    if (std::optional<Keystroke> keypad = KeypadKey(key, numLock != shift)) return keypad;
    if (key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD) return std::nullopt;
    if (key == SDLK_TAB) return shift ? Extended(ScanShiftTab) : Character(9);
    if (ctrl) return ControlKey(key);

    switch (key) {
    case SDLK_RETURN: return Character(13);
    case SDLK_ESCAPE: return Character(27);
    case SDLK_BACKSPACE: return Character(8);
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
