// The intro picture, shown once, and the main menu: play, keyboard help,
// about and exit, with the helicopter as the cursor.
#include "screens/intro_menu.h"

#include <cstdint>
#include <string_view>

#include "core/data_files.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/key_codes.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/palette_reveal.h"
#include "screens/cursor.h"
#include "screens/level_select.h"

namespace {

constexpr uint8_t IntroSeconds = 10;

constexpr int EntryPlay = 0;
constexpr int EntryKeyboard = 1;
constexpr int EntryAbout = 2;
constexpr int EntryExit = 3;

// The menu picture's colour under the cursor, used to erase it.
constexpr uint16_t MenuBackground = 6;

// Full-screen pictures are opaque; the colour argument of 1 is unused then.
constexpr uint8_t UnusedTransColor = 1;

int16_t CursorY(int entry) { return int16_t(MenuCursorTop + MenuCursorSpacing * entry); }

// A picture the menu cannot do without: on failure the program ends.
void LoadOrFail(int16_t x, int16_t y, std::string_view file, bool transparent, uint8_t transColor) {
    LoadImageOrFail(x, y, file, transparent, transColor, Closing::Close, true);
}

void DrawMenu() {
    BlackOutPalette();
    LoadOrFail(0, 0, DataFile::Menu, false, UnusedTransColor);
    LoadOrFail(MenuCursorX, MenuCursorTop, DataFile::HeliRight, true, uint8_t(BackgroundColor));
    SetAllPalette(G.DefaultPalette);
    // The cursor is erased with this fill, here and in the level selection.
    SetFillStyle(SolidFill, MenuBackground);
}

void MoveCursor(int& entry, int step) {
    const int16_t fromY = CursorY(entry);
    entry += step;
    MoveHeliCursor(MenuCursorX, fromY, CursorY(entry));
}

// Moves the cursor until Enter and gives the entry chosen. While it waits,
// the level is 1; the level selection sets the one actually played.
int ChooseEntry() {
    int entry = EntryPlay;
    do {
        if (KeyPressed()) {
            G.LastKey = int16_t(UpCase(ReadKey()));
            if (G.LastKey == KeyCodeUp && entry > EntryPlay) MoveCursor(entry, -1);
            if (G.LastKey == KeyCodeDown && entry < EntryExit) MoveCursor(entry, +1);
        }
        G.Level = 1;
    } while (G.LastKey != KeyCodeEnter);
    return entry;
}

// The help and about pages are drawn over the menu picture, which shows
// through wherever they are light grey. Any key ends them; an arrow ends
// them with its first code and its second code reaches the menu.
void ShowPage(std::string_view file) {
    BlackOutPalette();
    LoadOrFail(0, 0, file, true, uint8_t(BackgroundColor));
    SetAllPalette(G.DefaultPalette);
    ReadKey();
}

}  // namespace

// Keys typed during the intro wait in the keyboard buffer for the menu.
void ShowIntro() {
    BlackOutPalette();
    LoadOrFail(0, 0, DataFile::Intro, false, UnusedTransColor);
    SetAllPalette(G.DefaultPalette);
    Pause(IntroSeconds);
}

void MainMenu() {
    for (;;) {
        G.LastKey = 0;
        DrawMenu();
        switch (ChooseEntry()) {
            case EntryPlay:
                if (SelectLevel()) return;
                break;
            case EntryKeyboard:
                ShowPage(DataFile::KeysPage);
                break;
            case EntryAbout:
                ShowPage(DataFile::AboutPage);
                break;
            case EntryExit:
                Halt(0);
        }
    }
}
