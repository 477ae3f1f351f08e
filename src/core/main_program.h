// The top of the program: its entry and outer loop, the game tick, and the
// way back to the menu when a game ends inside a step.
#pragma once

#include "core/play_watch.h"

// The program: key codes, graphics, the intro once, then menu and game for
// ever. It ends only through Halt (the exit entry, a file error, a failed
// graphics start or a run-time error).
[[noreturn]] void RotorCave();

// The keys of play, set once at start-up before anything else.
void SetKeyCodes();

// One tick of play: the thirteen steps in their fixed order.
void GameTick();

// The end of a game by a crash, a ram or a victory: pause, silence, graphics
// stopped and started, and the main menu run; returns once a new game is set
// up, into the step that called it.
void ReturnToMenu(GameEnd how);
