// Moving between the five screens of a level, and the victory past the fifth.
#pragma once

// The edge tests of the tick: next or previous screen, or the victory.
void CheckScreenExit();
// Fills both enemy tables from the current screen's enemy file.
void LoadScreenEnemies();
