// Choosing the level to play from the names in levels.inf.
#pragma once

// Shows the five names; Enter starts the highlighted level through
// StartLevel and gives true, Esc gives false without starting a game.
bool SelectLevel();
