// The key numbers of host/pc_keyboard.h are SDL2's; these checks keep them so.
#include "host/sdl_keyboard.h"

// These are compile-time checks with no cost at run time: a number that drifts from SDL's stops
// the build instead of sending a wrong key to KeystrokeFor.
static_assert(KeyUp == SDLK_UP && KeyDown == SDLK_DOWN && KeyLeft == SDLK_LEFT &&
              KeyRight == SDLK_RIGHT && KeyHome == SDLK_HOME && KeyEnd == SDLK_END &&
              KeyPageUp == SDLK_PAGEUP && KeyPageDown == SDLK_PAGEDOWN &&
              KeyInsert == SDLK_INSERT && KeyDelete == SDLK_DELETE);
// The difference of 9 shows F1 to F10 run without a gap, so F5 is KeyF1 + 4.
static_assert(KeyF1 == SDLK_F1 && KeyF10 == SDLK_F10 && KeyF11 == SDLK_F11 && KeyF12 == SDLK_F12 &&
              SDLK_F10 - SDLK_F1 == 9);
// SDL numbers a printable key by its unshifted character, so letters and digits need no constants
// here.
static_assert(KeyReturn == SDLK_RETURN && KeyEscape == SDLK_ESCAPE &&
              KeyBackspace == SDLK_BACKSPACE && KeyTab == SDLK_TAB && KeySpace == SDLK_SPACE &&
              'a' == SDLK_a && 'z' == SDLK_z && '0' == SDLK_0);
// SDL puts keypad 0 after keypad 9, not before 1, so KeyKpDigit(0) needs its own check.
static_assert(KeyKpDivide == SDLK_KP_DIVIDE && KeyKpMultiply == SDLK_KP_MULTIPLY &&
              KeyKpMinus == SDLK_KP_MINUS && KeyKpPlus == SDLK_KP_PLUS &&
              KeyKpEnter == SDLK_KP_ENTER && KeyKpDigit(1) == SDLK_KP_1 &&
              KeyKpDigit(5) == SDLK_KP_5 && KeyKpDigit(9) == SDLK_KP_9 &&
              KeyKpDigit(0) == SDLK_KP_0 && KeyKpPeriod == SDLK_KP_PERIOD);
static_assert(KeyCapsLock == SDLK_CAPSLOCK && KeyNumLock == SDLK_NUMLOCKCLEAR &&
              KeyLeftCtrl == SDLK_LCTRL && KeyLeftShift == SDLK_LSHIFT &&
              KeyLeftAlt == SDLK_LALT && KeyRightCtrl == SDLK_RCTRL &&
              KeyRightShift == SDLK_RSHIFT && KeyRightAlt == SDLK_RALT);
// ModShift, ModCtrl and ModAlt each hold the left and the right bit, so test them with & and not
// ==.
static_assert(ModLeftShift == KMOD_LSHIFT && ModRightShift == KMOD_RSHIFT &&
              ModLeftCtrl == KMOD_LCTRL && ModRightCtrl == KMOD_RCTRL &&
              ModLeftAlt == KMOD_LALT && ModRightAlt == KMOD_RALT && ModNumLock == KMOD_NUM &&
              ModCapsLock == KMOD_CAPS && ModShift == KMOD_SHIFT && ModCtrl == KMOD_CTRL &&
              ModAlt == KMOD_ALT);
