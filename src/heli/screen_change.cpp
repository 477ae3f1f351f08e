// A level is a row of five screens. Flying off the left or right edge shows
// the neighbouring screen with the helicopter at its other edge; flying off
// the right edge of the fifth screen wins the level.
#include "heli/screen_change.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_files.h"
#include "core/enemy_file.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/main_program.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/palette_reveal.h"

namespace {

constexpr uint8_t FirstScreen = 1;
constexpr uint8_t LastScreen = 5;
// The helicopter's box passes column 630, or its left side column 10.
constexpr int16_t RightEdge = 630;
constexpr int16_t LeftEdge = 10;
constexpr int16_t HeliWidth = 50;
// HeliX moves in steps of 5 from 10, so a change to the right brings the
// helicopter back at 10 and one to the left at 580: neither is past the
// other edge.
constexpr int16_t Shift = 575;

constexpr uint16_t SweepFrom = 200;
constexpr uint16_t SweepTo = 2000;
constexpr uint16_t SweepStepWait = 10;

std::string ScreenFile(std::string_view extension) { return DataFile::ScreenFile(G.Level, G.Screen, extension); }

// Everything but the picture, the screen number, HeliX and the enemies goes
// on as it was: rockets and the bomb in flight carry on over the new
// picture. The picture is drawn under a black palette and shown at once.
void ChangeScreen(int step) {
    GetPalette(G.DefaultPalette);
    BlackOutPalette();
    G.Screen = uint8_t(G.Screen + step);
    const std::string name = ScreenFile("bmp");
    // The picture covers the whole old screen, helicopter and enemies too.
    LoadImageOrFail(0, 0, name, false, uint8_t(BackgroundColor), Closing::Stop, false);
    G.HeliX = step > 0 ? Sub16(G.HeliX, Shift) : Add16(G.HeliX, Shift);
    DrawHeli();
    LoadScreenEnemies();
    SetAllPalette(G.DefaultPalette);
}

// The picture over the game as it stands, a rising tone of about 18
// seconds, then back through the menu into the next game. The last tone
// sounds on through the pause.
void Win() {
    LoadImageOrFail(WinX, WinY, DataFile::Victory, false, 5, Closing::Stop, false);
    for (uint16_t hz = SweepFrom; hz <= SweepTo; ++hz) {
        Sound(hz);
        Delay(SweepStepWait);
    }
    ReturnToMenu(GameEnd::Victory);
}

bool PastRightEdge() { return Add16(G.HeliX, HeliWidth) > RightEdge; }

}  // namespace

// The tests are made one after the other; the victory's test sees HeliX as
// a change to the right left it, so both never happen in one call, and
// after a victory the next game stands at x 10 on its first screen.
void CheckScreenExit() {
    if (PastRightEdge() && G.Screen < LastScreen) ChangeScreen(+1);
    if (PastRightEdge() && G.Screen == LastScreen) Win();
    if (G.HeliX < LeftEdge && G.Screen > FirstScreen) ChangeScreen(-1);
}

// A screen keeps nothing once it is left: its enemies are read afresh, all
// alive at their places. Slots the file does not fill are made empty; they
// keep their old coordinates, which nothing reads.
void LoadScreenEnemies() {
    const std::string name = ScreenFile("txt");
    TextFile file;
    Assign(file, name);
    Reset(file);
    if (IOResult() != 0) FatalFileNameError(name, Closing::Stop, false);
    const int16_t n1 = ReadLnInteger(file);
    const int16_t n2 = ReadLnInteger(file);
    for (int i = 1; i <= EnemySlots; ++i) {
        G.Enemies1[i].Active = 0;
        G.Enemies2[i].Active = 0;
    }
    ReadEnemyPlacements(file, n1, n2);
    Close(file);
}
