/*
 * Maps pad buttons and stick positions to keyboard keys through tables and comparisons. Nothing is
 * remembered between calls: the caller passes the arrow StickArrow last returned back in as
 * `before`, and that alone makes the stick's hold work.
 */
#include "host/gamepad_map.h"

#include <cstdlib>
#include <iterator>

PadButton PadButtonOfStandardIndex(int index) {
    // Ordered by browser index, not by enum value: index 4 is LeftShoulder, while the enum's 4 is
    // Back.
    constexpr PadButton Standard[] = {
        PadButton::A,         PadButton::B,          PadButton::X,        PadButton::Y,
        PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::None, PadButton::None,
        PadButton::Back,      PadButton::Start,      PadButton::LeftStick, PadButton::RightStick,
        PadButton::DpadUp,    PadButton::DpadDown,   PadButton::DpadLeft, PadButton::DpadRight,
        PadButton::Guide,
    };
    return index >= 0 && index < int(std::size(Standard)) ? Standard[index] : PadButton::None;
}

KeyCode KeyForPadButton(PadButton button) {
    switch (button) {
    case PadButton::DpadUp: return KeyUp;
    case PadButton::DpadDown: return KeyDown;
    case PadButton::DpadLeft: return KeyLeft;
    case PadButton::DpadRight: return KeyRight;
    case PadButton::A: return KeySpace;
    case PadButton::X: return '1';
    case PadButton::Y: return '2';
    case PadButton::B: return '3';
    case PadButton::Start: return KeyReturn;
    case PadButton::Back: return KeyEscape;
    default: return 0;
    }
}

bool PadKeyRepeats(KeyCode key) {
    return key == KeyUp || key == KeyDown || key == KeyLeft || key == KeyRight;
}

namespace {

// How far the stick is pushed towards `arrow`: 0 or less when it is not.
int PushTowards(KeyCode arrow, int x, int y) {
    switch (arrow) {
    case KeyLeft: return -x;
    case KeyRight: return x;
    case KeyUp: return -y;
    case KeyDown: return y;
    default: return 0;
    }
}

}  // namespace

KeyCode StickArrow(int16_t x16, int16_t y16, KeyCode before) {
    // As ints, -32768 negates to 32768 without overflow.
    const int x = x16, y = y16;
    // Ties go to the horizontal axis; a centred stick picks KeyRight with push 0, which the last
    // line turns into 0.
    const bool across = std::abs(x) >= std::abs(y);
    const KeyCode stronger = across ? (x < 0 ? KeyLeft : KeyRight) : (y < 0 ? KeyUp : KeyDown);
    const int strongerPush = PushTowards(stronger, x, y);
    if (PadKeyRepeats(before)) {
        // With right held at x 12000, y 15000 keeps right, being under StickPushed; y 17000
        // switches to down.
        const int held = PushTowards(before, x, y);
        // Kept until let go, or until the other way is pushed in earnest
        // and further than this one.
        if (held >= StickLetGo && (stronger == before || strongerPush < StickPushed || strongerPush <= held))
            return before;
    }
    return strongerPush >= StickPushed ? stronger : 0;
}
