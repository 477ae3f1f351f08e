// What was played since the program started: the ticks, the games and how
// each ended, heard from the game as its play watcher. Each tick's line of
// the state dump is written from here; the timed demo's summary reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/play_watch.h"

struct PlayRecord {
    uint64_t ticks = 0;
    uint32_t games = 0;
    std::vector<GameEnd> endings;  // one for each game that ended, in order
    // Where the last game stood after its last tick or at its end (the menu
    // sets the level back afterwards).
    int16_t lastLevel = 0;
    int16_t lastScreen = 0;
};

// Recording from now on, from nothing, as the game's play watcher. A crash,
// ram or victory inside a tick is marked on that tick's dump line, with the
// CRC-32 of the game's last picture (the wreck or the victory's picture over
// the game); each tick is counted, and its line dumped when a dump runs.
void StartPlayRecord();
const PlayRecord& ThePlayRecord();
// The play record's watcher, for a watcher of its own that passes on to it.
const PlayWatcher& PlayRecordWatcher();
// The program has ended with `exitCode`. When it ended inside a tick (a game
// in play, or one that ended in this tick and the menu's exit followed),
// the dump gets that tick's line, with how it ended: so its last line
// always tells how the run ended.
void NoteProgramEnd(int exitCode);

// "crash", "ram", "victory" or "esc".
const char* GameEndName(GameEnd how);
// One line: the ticks, the games and how each ended, and where the last
// game stood, for example
//   412 ticks, 2 games (crash, esc), last at level 1 screen 3
std::string PlaySummary();
