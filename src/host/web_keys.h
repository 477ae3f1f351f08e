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

// The key pressed last and the repeats it owes: as on the PC, only the key
// pressed last repeats, at the typematic rate, until it is let go.
class TypematicKey {
public:
    // Repeats owed after a long busy spell are not all replayed.
    static constexpr uint64_t BacklogLimit = 32;

    void Press(KeyCode key, uint64_t now);
    // A key let go; it ends the repeat only when it is the key held.
    void Release(KeyCode key);
    void Drop() { held_ = false; }
    // How many repeats have come due since the last call (at most
    // BacklogLimit), to be typed as the held key gives them now.
    uint64_t TakeRepeatsDue(uint64_t now);
    KeyCode Key() const { return key_; }

private:
    bool held_ = false;
    KeyCode key_ = 0;
    uint64_t pressedAt_ = 0;
    uint64_t repeatsGiven_ = 0;
};
