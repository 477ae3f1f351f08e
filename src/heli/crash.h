// Anything drawn next to the helicopter destroys it.
#pragma once

#include <cstdint>

#include "core/play_watch.h"

// Where the wreck plate is drawn over the game.
constexpr int16_t WreckX = 260;
constexpr int16_t WreckY = 200;

// Probes the frame two pixels outside the helicopter's box.
void CheckHeliCrash();
// The helicopter's explosion, the wreck and the return to the menu; returns
// once a new game is running. `how` says whether a crash or a ram ended it.
void DestroyHeli(int16_t radius, GameEnd how);
