// How the web host names the browser's keys: a keyboard event's `code` (the
// key's place on the keyboard, whatever layout the player uses) as the key
// a US keyboard has there, and its modifier flags as modifier bits. Plain
// functions, so they can be checked without a browser.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/pc_keyboard.h"

// The key at DOM code `code` ("KeyA", "ArrowUp", "Numpad7", "Enter"...);
// 0 for a code this keyboard does not have.
KeyCode KeyForDomCode(std::string_view code);

// The modifier bits of a keyboard event's flags (Shift, Ctrl, Alt and the
// Caps Lock and Num Lock states).
uint16_t ModifiersForDom(bool shift, bool ctrl, bool alt, bool capsLock, bool numLock);
