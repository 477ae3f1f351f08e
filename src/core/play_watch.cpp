/*
 * Hands each report of play to the one watcher set last; only its pointer is kept, so it must
 * outlive its watch, and null callbacks are skipped.
 */
#include "core/play_watch.h"

namespace {

const PlayWatcher* Watcher = nullptr;

}  // namespace

void WatchPlay(const PlayWatcher* watcher) { Watcher = watcher; }

void NoteGameStart() {
    if (Watcher != nullptr && Watcher->gameStarted != nullptr) Watcher->gameStarted();
}

void NoteGameEnd(GameEnd how) {
    if (Watcher != nullptr && Watcher->gameEnded != nullptr) Watcher->gameEnded(how);
}

void NoteTickPlayed() {
    if (Watcher != nullptr && Watcher->tickPlayed != nullptr) Watcher->tickPlayed();
}
