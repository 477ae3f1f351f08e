// The window host's keyboard: which keystroke each key gives, and the PC's
// typematic repeat.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "host/sdl_keyboard.h"

namespace {

struct KeyCase {
    SDL_Keycode key;
    uint16_t modifiers;
    uint8_t character;
    uint8_t scanCode;
};

TEST(SdlKeyboard, KeysGiveThePcKeystrokes) {
    const KeyCase cases[] = {
        // Characters as typed; Shift and Caps Lock make capitals.
        {SDLK_a, KMOD_NONE, 'a', 0},
        {SDLK_h, KMOD_LSHIFT, 'H', 0},
        {SDLK_p, KMOD_CAPS, 'P', 0},
        {SDLK_k, KMOD_CAPS | KMOD_RSHIFT, 'k', 0},
        {SDLK_0, KMOD_NONE, 48, 0},
        {SDLK_9, KMOD_NONE, 57, 0},
        {SDLK_1, KMOD_CAPS, '1', 0},  // Caps Lock leaves digits alone
        {SDLK_1, KMOD_LSHIFT, '!', 0},
        {SDLK_2, KMOD_LSHIFT, '@', 0},
        {SDLK_SLASH, KMOD_LSHIFT, '?', 0},
        {SDLK_QUOTE, KMOD_LSHIFT, '"', 0},
        {SDLK_BACKQUOTE, KMOD_LSHIFT, '~', 0},
        {SDLK_MINUS, KMOD_NONE, '-', 0},
        {SDLK_SPACE, KMOD_NONE, 32, 0},
        {SDLK_RETURN, KMOD_NONE, 13, 0},
        {SDLK_KP_ENTER, KMOD_NONE, 13, 0},
        {SDLK_ESCAPE, KMOD_NONE, 27, 0},
        {SDLK_BACKSPACE, KMOD_NONE, 8, 0},
        {SDLK_TAB, KMOD_NONE, 9, 0},
        {SDLK_TAB, KMOD_LSHIFT, 0, 15},
        {SDLK_c, KMOD_LCTRL, 3, 0},
        // Extended keys: 0 and the scan code, whatever Shift or Ctrl says.
        {SDLK_UP, KMOD_NONE, 0, 72},
        {SDLK_DOWN, KMOD_NONE, 0, 80},
        {SDLK_LEFT, KMOD_NONE, 0, 75},
        {SDLK_RIGHT, KMOD_NONE, 0, 77},
        {SDLK_RIGHT, KMOD_LSHIFT | KMOD_LCTRL, 0, 77},
        {SDLK_HOME, KMOD_NONE, 0, 71},
        {SDLK_END, KMOD_NONE, 0, 79},
        {SDLK_PAGEUP, KMOD_NONE, 0, 73},
        {SDLK_PAGEDOWN, KMOD_NONE, 0, 81},
        {SDLK_INSERT, KMOD_NONE, 0, 82},
        {SDLK_DELETE, KMOD_NONE, 0, 83},
        {SDLK_F1, KMOD_NONE, 0, 59},
        {SDLK_F5, KMOD_NONE, 0, 63},
        {SDLK_F10, KMOD_NONE, 0, 68},
        // The keypad: arrows without Num Lock, digits with it (Shift turns
        // that round).
        {SDLK_KP_8, KMOD_NONE, 0, 72},
        {SDLK_KP_2, KMOD_NONE, 0, 80},
        {SDLK_KP_4, KMOD_NONE, 0, 75},
        {SDLK_KP_6, KMOD_NONE, 0, 77},
        {SDLK_KP_7, KMOD_NONE, 0, 71},
        {SDLK_KP_3, KMOD_NONE, 0, 81},
        {SDLK_KP_PERIOD, KMOD_NONE, 0, 83},
        {SDLK_KP_8, KMOD_NUM, '8', 0},
        {SDLK_KP_0, KMOD_NUM, '0', 0},
        {SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, 0, 72},
        {SDLK_KP_2, KMOD_LSHIFT, '2', 0},
        {SDLK_KP_PLUS, KMOD_NONE, '+', 0},
        // Alt with a key of the main block: 0 and its scan code. Alt+D, N, M
        // and , give the codes of Space and the weapon digits.
        {SDLK_d, KMOD_LALT, 0, 32},
        {SDLK_n, KMOD_LALT, 0, 49},
        {SDLK_m, KMOD_RALT, 0, 50},
        {SDLK_COMMA, KMOD_LALT, 0, 51},
        {SDLK_q, KMOD_LALT, 0, 16},
        {SDLK_RIGHTBRACKET, KMOD_LALT, 0, 27},
        {SDLK_a, KMOD_LALT, 0, 30},
        {SDLK_BACKQUOTE, KMOD_LALT, 0, 41},
        {SDLK_BACKSLASH, KMOD_LALT, 0, 43},
        {SDLK_z, KMOD_LALT, 0, 44},
        {SDLK_SLASH, KMOD_LALT, 0, 53},
        {SDLK_d, KMOD_LALT | KMOD_LSHIFT | KMOD_CAPS, 0, 32},
        {SDLK_1, KMOD_LALT, 0, 120},
        {SDLK_0, KMOD_LALT, 0, 129},
        {SDLK_MINUS, KMOD_LALT, 0, 130},
        {SDLK_EQUALS, KMOD_LALT, 0, 131},
    };
    for (const KeyCase& c : cases) {
        const std::optional<Keystroke> got = KeystrokeFor(c.key, c.modifiers);
        ASSERT_TRUE(got.has_value()) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
        EXPECT_EQ(got->character, c.character) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
        EXPECT_EQ(got->scanCode, c.scanCode) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
    }
}

TEST(SdlKeyboard, KeysThatTypeNothing) {
    const std::pair<SDL_Keycode, uint16_t> cases[] = {
        {SDLK_LSHIFT, KMOD_LSHIFT}, {SDLK_RCTRL, KMOD_RCTRL}, {SDLK_LALT, KMOD_LALT},
        {SDLK_CAPSLOCK, KMOD_NONE}, {SDLK_NUMLOCKCLEAR, KMOD_NONE},
        {SDLK_RETURN, KMOD_RALT},  // Alt+Enter toggles fullscreen instead
        // Alt with keys outside the main block, and Ctrl+Alt, belong to the
        // desktop.
        {SDLK_SPACE, KMOD_LALT}, {SDLK_TAB, KMOD_LALT}, {SDLK_F4, KMOD_LALT},
        {SDLK_UP, KMOD_LALT}, {SDLK_KP_1, KMOD_LALT | KMOD_NUM}, {SDLK_d, KMOD_LALT | KMOD_LCTRL},
        {SDLK_KP_5, KMOD_NONE},  // the keypad's middle key without Num Lock
        {SDLK_1, KMOD_LCTRL}, {SDLK_PRINTSCREEN, KMOD_NONE}, {SDLK_F13, KMOD_NONE},
        {SDLK_LGUI, KMOD_LGUI},
        {0xE9, KMOD_NONE},  // a letter outside ASCII from another layout
    };
    for (const auto& [key, modifiers] : cases) {
        EXPECT_FALSE(KeystrokeFor(key, modifiers).has_value()) << SDL_GetKeyName(key);
    }
}

TEST(SdlKeyboard, HeldKeyRepeatsAfterAQuarterSecondThenThirtyASecond) {
    constexpr uint64_t pressed = 5'000'000;
    const std::pair<uint64_t, uint64_t> cases[] = {
        {0, 0},
        {249'999, 0},
        {250'000, 1},
        {250'000 + 33'333, 1},
        {250'000 + 33'334, 2},
        {250'000 + 100'000, 4},
        {250'000 + 1'000'000, 31},
    };
    for (const auto& [held, repeats] : cases) {
        EXPECT_EQ(TypematicRepeatsDue(pressed, pressed + held), repeats) << "held " << held;
    }
    EXPECT_EQ(TypematicRepeatsDue(pressed, pressed - 1), 0u);
}

TEST(SdlKeyboard, TheKeyHeldLastRepeatsUntilItIsLetGo) {
    TypematicKey held;
    EXPECT_EQ(held.TakeRepeatsDue(1'000'000), 0u);  // nothing held
    held.Press('m', 1'000'000);
    EXPECT_EQ(held.TakeRepeatsDue(1'249'999), 0u);
    EXPECT_EQ(held.TakeRepeatsDue(1'250'000), 1u);
    EXPECT_EQ(held.TakeRepeatsDue(1'250'000 + 33'333), 0u);
    EXPECT_EQ(held.TakeRepeatsDue(1'250'000 + 33'334), 1u);
    EXPECT_EQ(held.TakeRepeatsDue(2'250'000), 29u);  // 1 s on: 30 in all since the first
    // Another key let go leaves it repeating; its own release ends it.
    held.Release('k');
    EXPECT_EQ(held.TakeRepeatsDue(2'250'000 + 33'334), 1u);
    held.Release('m');
    EXPECT_EQ(held.TakeRepeatsDue(9'000'000), 0u);
    // A new press starts the delay again, and a long busy spell owes only
    // so many repeats.
    held.Press(KeyRight, 10'000'000);
    EXPECT_EQ(held.Key(), KeyRight);
    EXPECT_EQ(held.TakeRepeatsDue(20'000'000), TypematicKey::BacklogLimit);
    held.Drop();
    EXPECT_EQ(held.TakeRepeatsDue(30'000'000), 0u);
    // A pad's stick and a keyboard arrow type the same key from two places:
    // letting go of the one not held last leaves the repeat going.
    held.Press(KeyRight, 40'000'000, -64);
    held.Release(KeyRight);
    EXPECT_EQ(held.TakeRepeatsDue(40'250'000), 1u);
    held.Release(-64);
    EXPECT_EQ(held.TakeRepeatsDue(41'000'000), 0u);
}

}  // namespace
