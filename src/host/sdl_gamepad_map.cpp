/*
 * Translates buttons and the left stick into keyboard key codes. It keeps no state: the caller
 * hands StickArrow the arrow it returned last, and that is what steadies the stick.
 */
#include "host/sdl_gamepad_map.h"

#include <cstdlib>

SDL_Keycode KeyForPadButton(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A: return SDLK_SPACE;
    case SDL_CONTROLLER_BUTTON_X: return SDLK_1;
    case SDL_CONTROLLER_BUTTON_Y: return SDLK_2;
    case SDL_CONTROLLER_BUTTON_B: return SDLK_3;
    case SDL_CONTROLLER_BUTTON_START: return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_BACK: return SDLK_ESCAPE;
    default: return SDLK_UNKNOWN;
    }
}

bool PadKeyRepeats(SDL_Keycode key) {
    return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

namespace {

// How far the stick is pushed towards `arrow`: 0 or less when it is not.
int PushTowards(SDL_Keycode arrow, int x, int y) {
    switch (arrow) {
    case SDLK_LEFT: return -x;
    case SDLK_RIGHT: return x;
    case SDLK_UP: return -y;
    case SDLK_DOWN: return y;
    default: return 0;
    }
}

}  // namespace

SDL_Keycode StickArrow(int16_t x16, int16_t y16, SDL_Keycode before) {
    const int x = x16, y = y16;
    // An exact diagonal goes to the horizontal axis.
    const bool across = std::abs(x) >= std::abs(y);
    const SDL_Keycode stronger = across ? (x < 0 ? SDLK_LEFT : SDLK_RIGHT) : (y < 0 ? SDLK_UP : SDLK_DOWN);
    const int strongerPush = PushTowards(stronger, x, y);
    // True only for the four arrows, so SDLK_UNKNOWN skips the holding rule.
    if (PadKeyRepeats(before)) {
        // With Right held and x at 12000, y at 15000 leaves Right in place, being short of
        // StickPushed; y at 17000 switches to Down.
        const int held = PushTowards(before, x, y);
        // Kept until let go, or until the other way is pushed in earnest
        // and further than this one.
        if (held >= StickLetGo && (stronger == before || strongerPush < StickPushed || strongerPush <= held))
            return before;
    }
    // From rest the full StickPushed is needed: 12000 would keep a held arrow but starts none.
    return strongerPush >= StickPushed ? stronger : SDLK_UNKNOWN;
}
