// The level selection: the names of the five levels from levels.inf, the
// helicopter as the cursor beside them, Enter to play, Esc back to the menu.
#include "screens/level_select.h"

#include <cstdint>
#include <string>

#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/level_start.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/palette_reveal.h"
#include "screens/cursor.h"

namespace {

constexpr int16_t KeyUpCode = 72;  // Up arrow, H or h
constexpr int16_t KeyDownCode = 80;  // Down arrow, P or p
constexpr int16_t KeyEnter = 13;
constexpr int16_t KeyEsc = 27;

constexpr int Levels = 5;
constexpr int FirstEntry = 0;
constexpr int LastEntry = Levels - 1;

constexpr uint8_t UnusedTransColor = 1;

int16_t CursorY(int entry) { return int16_t(LevelCursorTop + LevelRowSpacing * entry); }

void DrawBackground() {
    LoadImageOrFail(0, 0, "images\\level.stg", false, UnusedTransColor, Closing::Close, true);
}

// One name a line, drawn byte for byte in white. A line missing at the end
// gives an empty name; lines after the fifth are not read.
void DrawLevelNames() {
    TextFile file;
    Assign(file, "levels.inf");
    Reset(file);
    if (IOResult() != 0) FatalFileNameError("levels.inf", Closing::Close, false);
    SetColor(LevelNameColour);
    for (int level = 1; level <= Levels; ++level) {
        const std::string name = ReadLnString(file);
        OutTextXY(LevelNameX, int16_t(LevelNameTop + LevelRowSpacing * level), name);
    }
    Close(file);
}

void MoveCursor(int& entry, int step) {
    const int16_t fromY = CursorY(entry);
    entry += step;
    MoveHeliCursor(LevelCursorX, fromY, CursorY(entry));
}

}  // namespace

bool SelectLevel() {
    SetTextStyle(SansSerifFont, HorizDir, LevelNameSize);
    BlackOutPalette();
    DrawBackground();
    DrawLevelNames();
    SetAllPalette(G.DefaultPalette);
    LoadImage(LevelCursorX, LevelCursorTop, "images\\helr.stg", true, uint8_t(BackgroundColor));
    int entry = FirstEntry;
    G.LastKey = 0;
    do {
        if (KeyPressed()) {
            G.LastKey = int16_t(UpCase(ReadKey()));
            if (G.LastKey == KeyUpCode && entry > FirstEntry) MoveCursor(entry, -1);
            if (G.LastKey == KeyEsc) return false;
            if (G.LastKey == KeyDownCode && entry < LastEntry) MoveCursor(entry, +1);
        }
    } while (G.LastKey != KeyEnter);
    G.Level = uint8_t(entry + 1);
    StartLevel();
    return true;
}
