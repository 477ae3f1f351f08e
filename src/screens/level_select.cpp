// The level selection: the names of the five levels from levels.inf, the
// helicopter as the cursor beside them, Enter to play, Esc back to the menu.
#include "screens/level_select.h"

#include <cstdint>
#include <string>

#include "core/data_files.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/key_codes.h"
#include "core/level_start.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/image_loader.h"
#include "dos/palette_reveal.h"
#include "screens/cursor.h"

namespace {

constexpr int Levels = 5;
constexpr int FirstEntry = 0;
constexpr int LastEntry = Levels - 1;

constexpr uint8_t UnusedTransColor = 1;

int16_t CursorY(int entry) { return int16_t(LevelCursorTop + LevelRowSpacing * entry); }

void DrawBackground() {
    LoadImageOrFail(0, 0, DataFile::LevelSelection, false, UnusedTransColor, Closing::Close, true);
}

// One name a line, drawn byte for byte in white. A line missing at the end
// gives an empty name; lines after the fifth are not read.
void DrawLevelNames() {
    TextFile file;
    Assign(file, DataFile::LevelNames);
    Reset(file);
    if (IOResult() != 0) FatalFileNameError(DataFile::LevelNames, Closing::Close, false);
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
    LoadImage(LevelCursorX, LevelCursorTop, DataFile::HeliRight, true, uint8_t(BackgroundColor));
    int entry = FirstEntry;
    G.LastKey = 0;
    do {
        if (KeyPressed()) {
            G.LastKey = int16_t(UpCase(ReadKey()));
            if (G.LastKey == KeyCodeUp && entry > FirstEntry) MoveCursor(entry, -1);
            if (G.LastKey == KeyCodeEsc) return false;
            if (G.LastKey == KeyCodeDown && entry < LastEntry) MoveCursor(entry, +1);
        }
    } while (G.LastKey != KeyCodeEnter);
    G.Level = uint8_t(entry + 1);
    StartLevel();
    return true;
}
