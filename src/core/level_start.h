// Setting up a new game at the level held in Level.
#pragma once

// Resets the helicopter, weapons and enemy rockets, reads screen 1 of the
// level, draws it, captures the six sprites and reveals the screen.
void StartLevel();
