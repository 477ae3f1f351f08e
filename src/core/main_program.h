// The program's entry and outer loop, the game tick, and the two ways a game or
// the program ends from inside a step.
#pragma once

#include <string_view>

#include "core/play_record.h"

// The program: key codes, graphics, the intro once, then menu and game for
// ever. It ends only through Halt (the exit entry, a file error, a failed
// graphics start or a run-time error).
[[noreturn]] void RotorCave();

// The keys of play, set once at start-up before anything else.
void SetKeyCodes();

// One tick of play: the thirteen steps in their fixed order.
void GameTick();

// How FatalFileError leaves graphics: Stop releases the sprites of the game
// in progress too (StopGraphics); Close only closes graphics (CloseGraph).
enum class Closing { Stop, Close };

// A data file failed: leave graphics, write `message` on the console and end
// the line, wait for a key, silence the speaker if asked, end with code 0.
[[noreturn]] void FatalFileError(std::string_view message, Closing closing, bool silence);
// The same with the message " Ошибка файла " + fileName + "! ".
[[noreturn]] void FatalFileNameError(std::string_view fileName, Closing closing, bool silence);

// The end of a game by a crash, a ram or a victory: pause, silence, graphics
// stopped and started, and the main menu run; returns once a new game is set
// up, into the step that called it.
void ReturnToMenu(GameEnd how);
