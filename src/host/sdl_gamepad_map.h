// What a gamepad gives the game, through SDL's game controller layout: the
// d-pad and the left stick are the arrow keys (repeating as a held key
// does), A fires (Space), X, Y and B choose the weapons 1, 2 and 3, Start is
// Enter and Back is Esc. Each gives the key the keyboard has for it, so the
// game sees nothing a keyboard could not type. Plain functions, no SDL
// calls, so they can be checked without a pad.
#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <cstdint>

// The key a button stands for; SDLK_UNKNOWN for the buttons the game has no
// use for.
SDL_Keycode KeyForPadButton(SDL_GameControllerButton button);

// Whether holding what gives `key` repeats it: the directions do, the
// buttons type their key once a press.
bool PadKeyRepeats(SDL_Keycode key);

// The stick counts as pushed past 50 % of its travel, and as let go again
// below 30 %, so that a stick resting near the edge of its dead zone does
// not flicker.
constexpr int StickPushed = 16384;
constexpr int StickLetGo = 9830;

// The arrow key the left stick at (x, y) holds (y grows downwards), given
// the one it held before (SDLK_UNKNOWN for none): the axis pushed further
// wins; the arrow held before stays while it is still pushed past the
// let-go mark and the other axis does not clearly take over.
SDL_Keycode StickArrow(int16_t x, int16_t y, SDL_Keycode before);
