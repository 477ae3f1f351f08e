// The intro picture and the main menu with its help and about pages.
#pragma once

#include <cstdint>

// The helicopter cursor of the menu: its column, and the top of the first
// of the four entries, the next ones 62 rows apart.
constexpr int16_t MenuCursorX = 100;
constexpr int16_t MenuCursorTop = 160;
constexpr int16_t MenuCursorSpacing = 62;

// The intro picture for ten seconds, once per run.
void ShowIntro();
// The menu; returns only once the level selection has started a game. The
// exit entry ends the program.
void MainMenu();
