// The player's keys and the slow sinking of the helicopter.
#pragma once

#include <cstdint>

// Where the weapon icon is drawn, at the bottom left of the screen.
constexpr int16_t IconX = 10;
constexpr int16_t IconY = 450;

// First step of every tick: at most one key code, the weapon icon, then one
// rocket step and one bomb step.
void HandleKey();
// Last step of every tick: the helicopter sinks 4 pixels every 101st tick.
void Drift();
