// How the window host turns key presses into PC keystrokes, and when a held
// key repeats. Both are plain functions so they can be checked without a
// window.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "host/host.h"

// The keystroke a key gives with these modifiers (SDL's KMOD_ bits), as a PC
// keyboard with a US layout gives it: characters as typed, Shift and Caps
// Lock making capitals, Ctrl with a letter its control code; arrows, Home,
// End, PgUp, PgDn, Ins, Del and the function keys as 0 and their scan code
// (the keypad's too, while Num Lock is off); Alt with a letter, a digit or
// another key of the main block as 0 and its scan code (Alt+D: 0, 32;
// Alt+1: 0, 120). Nothing for a key that types nothing (Shift, Ctrl, Alt on
// its own, Ctrl+Alt, and Alt with Enter, Space, the arrows and the other
// keys outside the main block).
std::optional<Keystroke> KeystrokeFor(SDL_Keycode key, uint16_t modifiers);

// The PC keyboard's fastest typematic rate: a held key repeats first after
// 250 ms, then 30 times a second.
constexpr uint64_t TypematicDelayMicros = 250'000;
constexpr uint64_t TypematicRepeatsPerSecond = 30;

// How many repeats a key pressed at `pressedAt` has made by `now` (both in
// microseconds of the same clock), not counting the press itself.
uint64_t TypematicRepeatsDue(uint64_t pressedAt, uint64_t now);
