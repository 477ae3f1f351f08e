// How a host turns key presses into PC keystrokes, when a held key
// repeats, and the keystrokes it keeps for the run-time: shared by the
// window host and the web host, and checked without either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "host/host.h"

// A key of the keyboard, numbered as SDL2 numbers its key codes (so the
// window host passes SDL's keys through as they come): a key that types a
// character on a US keyboard is that character unshifted ('a', '1', ' ',
// 13 for Enter), any other key its USB usage with bit 30 set.
using KeyCode = int32_t;
constexpr KeyCode KeyOfUsage(int usage) { return KeyCode(usage) | KeyCode(1) << 30; }

constexpr KeyCode KeyReturn = 13, KeyEscape = 27, KeyBackspace = 8, KeyTab = 9, KeySpace = ' ';
constexpr KeyCode KeyCapsLock = KeyOfUsage(57), KeyF1 = KeyOfUsage(58), KeyF10 = KeyOfUsage(67),
                  KeyF11 = KeyOfUsage(68), KeyF12 = KeyOfUsage(69), KeyInsert = KeyOfUsage(73),
                  KeyHome = KeyOfUsage(74), KeyPageUp = KeyOfUsage(75), KeyDelete = 127,
                  KeyEnd = KeyOfUsage(77), KeyPageDown = KeyOfUsage(78), KeyRight = KeyOfUsage(79),
                  KeyLeft = KeyOfUsage(80), KeyDown = KeyOfUsage(81), KeyUp = KeyOfUsage(82),
                  KeyNumLock = KeyOfUsage(83), KeyKpDivide = KeyOfUsage(84),
                  KeyKpMultiply = KeyOfUsage(85), KeyKpMinus = KeyOfUsage(86),
                  KeyKpPlus = KeyOfUsage(87), KeyKpEnter = KeyOfUsage(88), KeyKp1 = KeyOfUsage(89),
                  KeyKp9 = KeyOfUsage(97), KeyKp0 = KeyOfUsage(98), KeyKpPeriod = KeyOfUsage(99),
                  KeyLeftCtrl = KeyOfUsage(224), KeyLeftShift = KeyOfUsage(225),
                  KeyLeftAlt = KeyOfUsage(226), KeyRightCtrl = KeyOfUsage(228),
                  KeyRightShift = KeyOfUsage(229), KeyRightAlt = KeyOfUsage(230);
// The keypad's digits 1 to 9 follow each other; 0 comes after 9.
constexpr KeyCode KeyKpDigit(int digit) { return digit == 0 ? KeyKp0 : KeyKp1 + (digit - 1); }

// Modifier bits, as SDL2 numbers them.
constexpr uint16_t ModLeftShift = 0x0001, ModRightShift = 0x0002, ModLeftCtrl = 0x0040,
                   ModRightCtrl = 0x0080, ModLeftAlt = 0x0100, ModRightAlt = 0x0200,
                   ModNumLock = 0x1000, ModCapsLock = 0x2000;
constexpr uint16_t ModShift = ModLeftShift | ModRightShift, ModCtrl = ModLeftCtrl | ModRightCtrl,
                   ModAlt = ModLeftAlt | ModRightAlt;

// The keystroke a key gives with these modifiers, as a PC keyboard with a
// US layout gives it: characters as typed, Shift and Caps Lock making
// capitals, Ctrl with a letter its control code; arrows, Home, End, PgUp,
// PgDn, Ins, Del and the function keys as 0 and their scan code (the
// keypad's too, while Num Lock is off); Alt with a letter, a digit or
// another key of the main block as 0 and its scan code (Alt+D: 0, 32;
// Alt+1: 0, 120). Nothing for a key that types nothing (Shift, Ctrl, Alt on
// its own, Ctrl+Alt, and Alt with Enter, Space, the arrows and the other
// keys outside the main block).
std::optional<Keystroke> KeystrokeFor(KeyCode key, uint16_t modifiers);

// The PC keyboard's fastest typematic rate: a held key repeats first after
// 250 ms, then 30 times a second.
constexpr uint64_t TypematicDelayMicros = 250'000;
constexpr uint64_t TypematicRepeatsPerSecond = 30;

// How many repeats a key pressed at `pressedAt` has made by `now` (both in
// microseconds of the same clock), not counting the press itself.
uint64_t TypematicRepeatsDue(uint64_t pressedAt, uint64_t now);

// The key pressed last and the repeats it owes: as on the PC, only the key
// pressed last repeats, at the typematic rate, until it is let go. `place`
// tells one physical key (or a pad's button or stick) from another where two
// of them type the same key; by default it is the key itself.
class TypematicKey {
public:
    // Repeats owed after a long busy spell are not all replayed.
    static constexpr uint64_t BacklogLimit = 32;

    void Press(KeyCode key, uint64_t now) { Press(key, now, key); }
    void Press(KeyCode key, uint64_t now, int32_t place);
    // A key let go; it ends the repeat only when it is the key held.
    void Release(int32_t place);
    void Drop() { held_ = false; }
    // How many repeats have come due since the last call (at most
    // BacklogLimit), to be typed as the held key gives them now.
    uint64_t TakeRepeatsDue(uint64_t now);
    KeyCode Key() const { return key_; }
    bool Held() const { return held_; }

private:
    bool held_ = false;
    KeyCode key_ = 0;
    int32_t place_ = 0;
    uint64_t pressedAt_ = 0;
    uint64_t repeatsGiven_ = 0;
};

// The keystrokes a host has taken from its events and not yet given to the
// run-time. Kept while the program is busy, as many as a fast typist gets
// ahead (the PC's own buffer holds 15); at the next PumpEvents they go into
// the keyboard buffer in order, and those that find it full are lost, as
// on the PC.
class TypedKeys {
public:
    void Add(Keystroke key);
    void DeliverTo(KeyboardSink& buffer);
    bool Empty() const { return keys_.empty(); }
    void Clear() { keys_.clear(); }

    static constexpr size_t Limit = 32;

private:
    std::deque<Keystroke> keys_;
};
