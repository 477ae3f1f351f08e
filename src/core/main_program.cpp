// The program's entry and outer loop, the game tick, and the end of a game by
// crash, ram or victory, which steps of the tick reach from inside.
#include "core/main_program.h"

#include "core/game_state.h"
#include "core/graphics_start.h"
#include "core/key_codes.h"
#include "core/play_watch.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/palette_reveal.h"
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
    } while (G.LastKey != KeyCodeEsc);
    NoteGameEnd(GameEnd::Esc);
}

}  // namespace

// Never changed after this.
void SetKeyCodes() {
    G.KeyUp = KeyCodeUp;
    G.KeyDown = KeyCodeDown;
    G.KeyRight = KeyCodeRight;
    G.KeyLeft = KeyCodeLeft;
    G.KeyFire = KeyCodeFire;
    G.KeyWeapon1 = KeyCodeWeapon1;
    G.KeyWeapon2 = KeyCodeWeapon2;
    G.KeyWeapon3 = KeyCodeWeapon3;
}

void RotorCave() {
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
