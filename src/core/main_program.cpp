// The program's entry and outer loop, the game tick, and the two endings that
// steps of the tick reach from inside: a file that failed, and the end of a
// game by crash, ram or victory.
#include "core/main_program.h"

#include "core/game_state.h"
#include "core/graphics_start.h"
#include "core/play_record.h"
#include "display/crt.h"
#include "display/dos.h"
#include "display/graph.h"
#include "display/palette_reveal.h"
#include "enemies/destruction.h"
#include "enemies/enemy_rockets.h"
#include "enemies/pursuit.h"
#include "heli/controls.h"
#include "heli/crash.h"
#include "heli/screen_change.h"
#include "screens/intro_menu.h"
#include "weapons/bomb.h"
#include "weapons/rocket.h"

namespace {

constexpr int16_t EscKey = 27;
// The last picture of a game stays on screen this many seconds.
constexpr uint8_t SecondsBeforeMenu = 5;

// Ticks until the player presses Esc. Esc counts only between ticks, so the
// tick that read it runs to its end first (a rocket may still fly and
// explode). A crash, ram or victory never leaves this loop: the next game
// goes on inside the same loop.
void PlayUntilEsc() {
    do {
        GameTick();
        NoteTickPlayed();
    } while (G.LastKey != EscKey);
    NoteGameEnd(GameEnd::Esc);
}

// Graphics end the way the caller asks; a game set up has sprites to free.
void LeaveGraphics(Closing closing) {
    if (closing == Closing::Stop) {
        StopGraphics();
    } else {
        CloseGraph();
    }
}

// The message stands on the console until the player presses a key. Only
// then is the speaker silenced, if at all: a tone that sounded when the
// file failed goes on through the wait.
[[noreturn]] void WaitForKeyAndEnd(bool silence) {
    WriteLn();
    ReadKey();
    if (silence) NoSound();
    Halt(0);
}

}  // namespace

// Never changed after this.
void SetKeyCodes() {
    G.KeyUp = 72;
    G.KeyDown = 80;
    G.KeyRight = 77;
    G.KeyLeft = 75;
    G.KeyFire = 32;
    G.KeyWeapon1 = 49;
    G.KeyWeapon2 = 50;
    G.KeyWeapon3 = 51;
}

void RotorCave() {
    ResetPlayRecord();
    SetKeyCodes();
    StartGraphics();
    GetPalette(G.DefaultPalette);
    ShowIntro();
    for (;;) {
        // The first time, the intro is still on the graphics screen.
        StartGraphics();
        MainMenu();
        PlayUntilEsc();
        // Leaving by Esc has no pause and leaves the speaker as it was.
        StopGraphics();
    }
}

void GameTick() {
    HandleKey();
    RetireEnemyRockets();
    MoveBomb();
    MoveRocket();
    MoveEnemies();
    MoveEnemyRockets();
    CheckEnemyHits();
    CheckRocketImpact();
    CheckHeliCrash();
    CheckBombImpact();
    EnemiesFire();
    CheckScreenExit();
    Drift();
}

void FatalFileError(std::string_view message, Closing closing, bool silence) {
    LeaveGraphics(closing);
    Write(message);
    WaitForKeyAndEnd(silence);
}

void FatalFileNameError(std::string_view fileName, Closing closing, bool silence) {
    LeaveGraphics(closing);
    Write(" Ошибка файла ");
    Write(fileName);
    Write("! ");
    WaitForKeyAndEnd(silence);
}

// Runs inside the step that ended the game: when the player has chosen the
// next level, the menu returns here and that step and the rest of the tick
// go on with the new game.
void ReturnToMenu(GameEnd how) {
    NoteGameEnd(how);
    Pause(SecondsBeforeMenu);
    NoSound();
    StopGraphics();
    StartGraphics();
    MainMenu();
}
