// The intro picture and the main menu with its help and about pages.
#pragma once

// The intro picture for ten seconds, once per run.
void ShowIntro();
// The menu; returns only once the level selection has started a game. The
// exit entry ends the program.
void MainMenu();
