// The helicopter that marks the highlighted entry of the main menu and of
// the level selection.
#pragma once

#include <cstdint>

// Moves the cursor from row fromY to row toY at column x, with a click that
// sounds while it is erased and redrawn. The erasing bar takes the fill in
// force (the menu's solid brown); a redraw that fails leaves no cursor, and
// the menu goes on working.
void MoveHeliCursor(int16_t x, int16_t fromY, int16_t toY);
