// What a gamepad gives the game, in the window (SDL's game controller) and
// in the page (the browser's standard gamepad) alike: the d-pad and the
// left stick are the arrow keys (repeating as a held key does), A fires
// (Space), X, Y and B choose the weapons 1, 2 and 3, Start is Enter and
// Back is Esc. Each gives the key the keyboard has for it, so the game sees
// nothing a keyboard could not type. Plain functions, neither SDL nor a
// browser, so they can be checked without a pad.
#pragma once

#include <cstdint>

#include "host/pc_keyboard.h"

// A pad's buttons, numbered as SDL numbers its game controller's.
enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, None,
};

// The button at `index` of a browser's gamepad with the standard layout
// (0 A, 1 B, 2 X, 3 Y, 4 and 5 the shoulders, 8 Back, 9 Start, 10 and 11
// the sticks, 12 to 15 up, down, left and right, 16 the guide); None for the
// triggers and beyond.
PadButton PadButtonOfStandardIndex(int index);

// The key a button stands for; 0 for the buttons the game has no use for.
KeyCode KeyForPadButton(PadButton button);

// Whether holding what gives `key` repeats it: the directions do, the
// buttons type their key once a press.
bool PadKeyRepeats(KeyCode key);

// The stick counts as pushed past 50 % of its travel, and as let go again
// below 30 %, so that a stick resting near the edge of its dead zone does
// not flicker.
constexpr int StickPushed = 16384;
constexpr int StickLetGo = 9830;

// The arrow key the left stick at (x, y) holds (y grows downwards, each from
// -32768 to 32767), given the one it held before (0 for none): the axis
// pushed further wins; the arrow held before stays while it is still pushed
// past the let-go mark and the other axis does not clearly take over.
KeyCode StickArrow(int16_t x, int16_t y, KeyCode before);
