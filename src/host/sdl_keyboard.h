// The window host's keyboard: SDL's key codes and modifier bits are the
// numbers of host/pc_keyboard.h, so SDL's keys go to KeystrokeFor as SDL
// gives them.
#pragma once

#include <SDL_keycode.h>

#include "host/pc_keyboard.h"
