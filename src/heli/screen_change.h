// Moving between the five screens of a level, and the victory past the fifth.
#pragma once

#include <cstdint>

// Where the victory plate is drawn over the game.
constexpr int16_t WinX = 250;
constexpr int16_t WinY = 200;

// The edge tests of the tick: next or previous screen, or the victory.
void CheckScreenExit();
// Fills both enemy tables from the current screen's enemy file.
void LoadScreenEnemies();
