/*
 * Tallies play by giving three plain functions to the game's play watcher. An ending heard inside
 * a tick waits in EndingsThisTick until TickPlayed dumps and clears it; NoteProgramEnd writes it
 * out when the program stops before that call. StartPlayRecord has to run first, since it
 * registers the functions and empties both statics.
 */
#include "demo/play_record.h"

#include "core/game_state.h"
#include "demo/state_dump.h"

namespace {

PlayRecord Record;
// The endings met inside the tick now running, for its dump line.
std::string EndingsThisTick;

void NoteWhereTheGameStands() {
    Record.lastLevel = G.Level;
    Record.lastScreen = G.Screen;
}

void GameStarted() { ++Record.games; }

void GameEnded(GameEnd how) {
    NoteWhereTheGameStands();
    Record.endings.push_back(how);
    // Esc is kept in the list of endings but gets no mark on the dump line.
    if (how == GameEnd::Esc) return;
    if (!EndingsThisTick.empty()) EndingsThisTick += ',';
    EndingsThisTick += GameEndName(how) + (":" + ScreenCrcText());
}

void TickPlayed() {
    ++Record.ticks;
    NoteWhereTheGameStands();
    DumpState(Record.ticks, EndingsThisTick);
    EndingsThisTick.clear();
}

constexpr PlayWatcher RecordWatcher{GameStarted, GameEnded, TickPlayed};

}  // namespace

void StartPlayRecord() {
    Record = PlayRecord{};
    EndingsThisTick.clear();
    WatchPlay(&RecordWatcher);
}

const PlayRecord& ThePlayRecord() { return Record; }

const PlayWatcher& PlayRecordWatcher() { return RecordWatcher; }

void NoteProgramEnd(int exitCode) {
    // A game in play has no ending yet: 2 games with 1 ending gives true, 2 with 2 gives false.
    const bool gameInPlay = Record.games > Record.endings.size();
    if (!gameInPlay && EndingsThisTick.empty()) return;
    // The tick cut off was not counted by TickPlayed, so it takes the next number: 413 after 412
    // counted ticks.
    DumpState(Record.ticks + 1, EndingsThisTick, exitCode);
    EndingsThisTick.clear();
}

const char* GameEndName(GameEnd how) {
    switch (how) {
        case GameEnd::Crash: return "crash";
        case GameEnd::Ram: return "ram";
        case GameEnd::Victory: return "victory";
        case GameEnd::Esc: return "esc";
    }
    return "?";
}

std::string PlaySummary() {
    std::string text = std::to_string(Record.ticks) + " ticks, " + std::to_string(Record.games) +
                       (Record.games == 1 ? " game" : " games");
    if (Record.games > 0) {
        text += " (";
        for (uint32_t game = 0; game < Record.games; ++game) {
            if (game > 0) text += ", ";
            // Endings pair with games by position, so 2 games with one crash read "crash,
            // unfinished".
            text += game < Record.endings.size() ? GameEndName(Record.endings[game]) : "unfinished";
        }
        text += "), last at level " + std::to_string(Record.lastLevel) + " screen " +
                std::to_string(Record.lastScreen);
    }
    return text;
}
