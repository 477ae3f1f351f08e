// Choosing the level to play from the names in levels.inf.
#pragma once

#include <cstdint>

// The names are written at column 350 in white, the name of level n at
// row 65 + 48 n, in the stroked font at size 3.
constexpr int16_t LevelNameX = 350;
constexpr int16_t LevelNameTop = 65;
constexpr int16_t LevelRowSpacing = 48;
constexpr uint16_t LevelNameColour = 15;
constexpr uint16_t LevelNameSize = 3;
// The helicopter cursor beside the first name; it moves by LevelRowSpacing.
constexpr int16_t LevelCursorX = 50;
constexpr int16_t LevelCursorTop = 110;

// Shows the five names; Enter starts the highlighted level through
// StartLevel and gives true, Esc gives false without starting a game.
bool SelectLevel();
