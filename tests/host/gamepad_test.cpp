// The gamepad's buttons and stick as keys.
#include "host/gamepad_map.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <gtest/gtest.h>

namespace {

TEST(Gamepad, EachButtonIsTheKeyTheGameKnows) {
    // SDLK_UNKNOWN marks a button that has no key in the game. Among these, the four arrows are
    // the ones that repeat while held.
    const struct {
        SDL_GameControllerButton button;  // numbered as PadButton is
        SDL_Keycode key;
        bool repeats;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP, true},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN, true},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT, true}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT, true},
        {SDL_CONTROLLER_BUTTON_A, SDLK_SPACE, false},       {SDL_CONTROLLER_BUTTON_X, SDLK_1, false},
        {SDL_CONTROLLER_BUTTON_Y, SDLK_2, false},           {SDL_CONTROLLER_BUTTON_B, SDLK_3, false},
        {SDL_CONTROLLER_BUTTON_START, SDLK_RETURN, false},  {SDL_CONTROLLER_BUTTON_BACK, SDLK_ESCAPE, false},
        {SDL_CONTROLLER_BUTTON_GUIDE, SDLK_UNKNOWN, false}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDLK_UNKNOWN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The cast changes the type and not the number, so it gives the right button just as long
        // as both enums are numbered alike.
        EXPECT_EQ(KeyForPadButton(PadButton(c.button)), c.key);
        // Repeating is asked of the key, not of the button, so the answer must also hold for
        // SDLK_UNKNOWN.
        EXPECT_EQ(PadKeyRepeats(c.key), c.repeats);
    }
}

TEST(Gamepad, TheStickHoldsTheArrowItIsPushedTowards) {
    // An arrow is taken up at a greater push than the one at which it is let go, so a stick
    // trembling near one limit does not flicker. Half takes an arrow up from rest, Little lets it
    // go, and Between lies in the gap: 12000 gives nothing from rest but keeps an arrow already
    // held.
    constexpr int16_t Full = 32767, Half = 16384, Little = 8000, Between = 12000;
    const struct {
        int16_t x, y;
        // `before` is the arrow held at the last reading. The same x and y can give different
        // answers depending on it, so the caller has to pass back what it got last time.
        SDL_Keycode before, expected;
        const char* what;
    } cases[] = {
        {0, 0, SDLK_UNKNOWN, SDLK_UNKNOWN, "at rest"},
        {Little, 0, SDLK_UNKNOWN, SDLK_UNKNOWN, "within the dead zone"},
        {Full, 0, SDLK_UNKNOWN, SDLK_RIGHT, "right"},
        {-Full, 0, SDLK_UNKNOWN, SDLK_LEFT, "left"},
        {0, -Half, SDLK_UNKNOWN, SDLK_UP, "up, y grows downwards"},
        {0, Full, SDLK_UNKNOWN, SDLK_DOWN, "down"},
        {Full, -Half, SDLK_UNKNOWN, SDLK_RIGHT, "the axis pushed further wins"},
        {Between, 0, SDLK_UNKNOWN, SDLK_UNKNOWN, "not yet pushed"},
        {Between, 0, SDLK_RIGHT, SDLK_RIGHT, "not yet let go"},
        {Little, 0, SDLK_RIGHT, SDLK_UNKNOWN, "let go"},
        {Between, -Between, SDLK_RIGHT, SDLK_RIGHT, "a diagonal keeps what it held"},
        {Between, -Full, SDLK_RIGHT, SDLK_UP, "until the other axis takes over"},
        {-Full, 0, SDLK_RIGHT, SDLK_LEFT, "flicked across"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // On a diagonal the held arrow stays while both axes are pushed equally, as 12000 and
        // -12000 keep right. At -32767 the vertical axis takes over, although 12000 alone would
        // still have kept right.
        EXPECT_EQ(StickArrow(c.x, c.y, c.before), c.expected);
    }
}

TEST(Gamepad, TheBrowsersStandardLayoutIsTheWindowsButtons) {
    // Indices of the browser's standard gamepad layout, which do not follow SDL's numbering: start
    // is 9 and the directions are 12 to 15 here.
    const struct {
        int index;
        SDL_GameControllerButton button;
    } cases[] = {
        {0, SDL_CONTROLLER_BUTTON_A},      {1, SDL_CONTROLLER_BUTTON_B},          {2, SDL_CONTROLLER_BUTTON_X},
        {3, SDL_CONTROLLER_BUTTON_Y},      {8, SDL_CONTROLLER_BUTTON_BACK},       {9, SDL_CONTROLLER_BUTTON_START},
        {12, SDL_CONTROLLER_BUTTON_DPAD_UP}, {13, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {14, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {15, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {16, SDL_CONTROLLER_BUTTON_GUIDE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The two sides are different enum types, so they are compared by number, which again
        // relies on PadButton being numbered as SDL's buttons are.
        EXPECT_EQ(int(PadButtonOfStandardIndex(c.index)), int(c.button));
    }
    // The triggers, and what lies beyond the layout, are no button of ours.
    for (int index : {-1, 6, 7, 17, 99}) EXPECT_EQ(PadButtonOfStandardIndex(index), PadButton::None);
}

}  // namespace
