// Who hears of the play of a run, tick by tick: the demo room's play record
// and state dump, and the soak test. The game tells; the watcher only
// listens, and never changes the game.
#pragma once

#include <cstdint>

// How a game ended.
enum class GameEnd : uint8_t { Crash, Ram, Victory, Esc };

struct PlayWatcher {
    void (*gameStarted)();           // a game was set up and play begins
    void (*gameEnded)(GameEnd how);  // the game in progress ended
    void (*tickPlayed)();            // a tick has run to its end
};

// From now on (null: nobody).
void WatchPlay(const PlayWatcher* watcher);

// The game's own reports, passed on to the watcher.
void NoteGameStart();
void NoteGameEnd(GameEnd how);
void NoteTickPlayed();
