// Setting up a new game at the level held in Level.
#pragma once

#include <cstdint>

// Where the helicopter stands when a game starts.
constexpr int16_t StartX = 10;
constexpr int16_t StartY = 10;

// Resets the helicopter, weapons and enemy rockets, reads screen 1 of the
// level, draws it, captures the six sprites and reveals the screen.
void StartLevel();
