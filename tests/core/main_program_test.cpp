// The program from its start to its end: start-up messages, the outer loop
// of menu and game, Esc and the return to the menu after a game ended
// inside a step.
#include <gtest/gtest.h>

#include "core/graphics_start.h"
#include "dos/crt.h"
#include "support/scenario.h"

using namespace scenario;

namespace {

// Every blank of the start-up lines, as code page 866 bytes.
const std::string FirstLineCp866 =
    " \x88\xad\xa8\xe6\xa8\xa0\xe6\xa8\xef \xa3\xe0\xa0\xe4\xa8\xaa\xa8 ......";
const std::string SecondLineCp866 =
    "  \x83\xe0\xa0\xe4\xa8\xe7\xa5\xe1\xaa\xa8\xa9 \xa4\xe0\xa0\xa9\xa2\xa5\xe0 "
    "\xe3\xe1\xaf\xa5\xe8\xad\xae \xa7\xa0\xa3\xe0\xe3\xa6\xa5\xad!";

}  // namespace

TEST(ProgramStart, ConsoleShowsTheStartUpLinesAtEachGraphicsStart) {
    Machine m;
    WriteMinimalDataSet();
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    // Once before the intro, once before the menu.
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(2));
    EXPECT_EQ(ConsoleRowText(0), FirstLineCp866);
    EXPECT_EQ(ConsoleRowText(1), SecondLineCp866);
    // The success line has one blank at its end and no line end after it.
    EXPECT_EQ(ConsoleCharAt(int(SecondLineCp866.size()), 1), ' ');
    EXPECT_EQ(ConsoleRowText(2), "");
}

TEST(ProgramStart, KeyCodesAreSetAndNoGameRunsBeforeTheFirstChoice) {
    Machine m;
    WriteMinimalDataSet();
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_EQ(G.KeyUp, 72);
    EXPECT_EQ(G.KeyDown, 80);
    EXPECT_EQ(G.KeyRight, 77);
    EXPECT_EQ(G.KeyLeft, 75);
    EXPECT_EQ(G.KeyFire, 32);
    EXPECT_EQ(G.KeyWeapon1, 49);
    EXPECT_EQ(G.KeyWeapon2, 50);
    EXPECT_EQ(G.KeyWeapon3, 51);
    EXPECT_EQ(G.Screen, 0);
    EXPECT_EQ(G.HeliRightSprite, nullptr);
    EXPECT_EQ(LiveHeapBlocks(), 0);
    // The palette kept at start-up is the driver's default one.
    PaletteType standard = GetDefaultPalette();
    EXPECT_EQ(G.DefaultPalette.Size, standard.Size);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(G.DefaultPalette.Colors[i], standard.Colors[i]) << i;
}

TEST(ProgramStart, IntroShowsTenSecondsThenTheMenu) {
    Machine m;
    WriteMinimalDataSet();
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_EQ(CountDelays(m.host, 40000), 10);
    // The menu picture, with the cursor moved down to the exit entry.
    EXPECT_EQ(ScreenAt(320, 10), 6);
    EXPECT_EQ(ScreenAt(125, 346 + 15), 14);
    EXPECT_EQ(ScreenAt(125, 160 + 15), 6);
}

TEST(ProgramStart, GraphicsThatCannotStartEndTheProgramAfterAKey) {
    Machine m;
    WriteMinimalDataSet();
    m.host.SetWindowAvailable(false);
    m.host.WaitMicros(3'000'000);
    m.host.Type('x');
    EXPECT_EQ(m.Run(RotorCave), GraphicsFailureExitCode);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_GE(m.host.Now(), 3'000'000u);
    EXPECT_EQ(m.host.ConsoleOutput(),
              " Инициация графики ......\n"
              "  Ошибка графического режима! <Нажмите любую клавишу> \n");
    // The speaker is never sounded.
    for (const auto& change : m.host.Tones()) EXPECT_EQ(change.hz, 0);
}

// --- Playing and leaving a game.

TEST(Game, EscLeavesTheGameForTheMenuAtOnce) {
    Machine m;
    WriteMinimalDataSet();
    PlayLevel(m.host, 1);
    m.host.Type(Esc);
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    // A graphics start for the menu after the game.
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(3));
    // No pause on the way: the only long waits are the intro's.
    EXPECT_EQ(CountDelays(m.host, 40000), 10);
    EXPECT_EQ(LiveHeapBlocks(), 0);
    // The menu is back, the cursor on its first entry until moved.
    EXPECT_EQ(ScreenAt(320, 10), 6);
}

TEST(Game, TicksRunUntilEscOnAnEmptyCave) {
    Machine m;
    WriteMinimalDataSet();
    PlayLevel(m.host, 1);
    // About 150 ticks of play: one sink of 4 pixels at the 101st.
    m.host.WaitMicros(2'500'000);
    m.host.Type(Esc);
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(G.Level, 1);
    EXPECT_EQ(G.HeliX, 10);
    EXPECT_EQ(G.HeliY, 14);
    // Free space everywhere: no crash, so no pause before a menu.
    EXPECT_EQ(CountDelays(m.host, 40000), 10);
}

TEST(Game, SecondGameAfterEscStartsAfresh) {
    Machine m;
    WriteMinimalDataSet();
    PlayLevel(m.host, 1);
    // Turn left, move down, take the bomb and drop it: Esc comes while it
    // falls.
    m.host.TypeExtended(75);
    m.host.TypeExtended(80);
    m.host.Type('2');
    m.host.Type(' ');
    m.host.Type(Esc);
    // The second game fires a rocket at once.
    PlayLevel(m.host, 2);
    m.host.Type(' ');
    m.host.Type(Esc);
    ExitFromMenu(m.host);
    // Each game as the first wait of its projectile sees it: 100 units a
    // bomb step, 50 a rocket step.
    GameState firstGame{}, secondGame{};
    bool seenFirst = false, seenSecond = false;
    m.host.onDelay = [&](uint16_t units) {
        if (units == 100 && !seenFirst) {
            firstGame = G;
            seenFirst = true;
        }
        if (units == 50 && !seenSecond) {
            secondGame = G;
            seenSecond = true;
        }
    };
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    ASSERT_TRUE(seenFirst);
    ASSERT_TRUE(seenSecond);
    EXPECT_EQ(firstGame.Level, 1);
    EXPECT_EQ(firstGame.HeliFacing, 1);
    EXPECT_EQ(firstGame.HeliX, 5);
    EXPECT_EQ(firstGame.HeliY, 15);
    EXPECT_EQ(firstGame.Bomb.Idle, 0);

    EXPECT_EQ(secondGame.Level, 2);
    EXPECT_EQ(secondGame.HeliX, 10);
    EXPECT_EQ(secondGame.HeliY, 10);
    EXPECT_EQ(secondGame.HeliFacing, 0);
    EXPECT_EQ(secondGame.Weapon, 1);
    EXPECT_EQ(secondGame.Screen, 1);
    EXPECT_EQ(secondGame.Bomb.Idle, 1);
    EXPECT_EQ(secondGame.Bomb.X, 1);
    EXPECT_EQ(secondGame.Bomb.Y, 1);
    EXPECT_EQ(secondGame.DriftCounter, 0);
    // New buffers for the second game, all released when it ended.
    EXPECT_NE(secondGame.HeliRightSprite, nullptr);
    EXPECT_EQ(LiveHeapBlocks(), 0);
}

// --- The end of a game from inside a step.

TEST(ReturnToMenu, PausesSilencesAndComesBackWithTheNextGame) {
    Machine m;
    WriteMinimalDataSet();
    PlayLevel(m.host, 3);
    bool returned = false;
    const int code = m.Run([&] {
        StartGameAt(1);
        G.HeliX = 200;
        Sound(2000);
        m.host.ClearLogs();
        ReturnToMenu(GameEnd::Crash);
        returned = true;
    });
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(m.host.ScriptDone());
    // Five seconds with the tone still on, then silence.
    ASSERT_GE(m.host.Delays().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.host.Delays()[size_t(i)].units, 40000);
    ASSERT_FALSE(m.host.Tones().empty());
    EXPECT_EQ(m.host.Tones().front().hz, 0);
    EXPECT_EQ(m.host.Tones().front().micros, 5'000'000u);
    // Graphics were stopped and started: the old sprites went, the new
    // game has its own six.
    EXPECT_EQ(m.host.ConsoleOutput(), StartupText);
    EXPECT_EQ(LiveHeapBlocks(), 6);
    EXPECT_EQ(G.Level, 3);
    EXPECT_EQ(G.HeliX, 10);
    EXPECT_TRUE(GraphicsActive());
}

// The tick that reads Esc runs to its end: the rocket fired on the tick
// before still makes both of its steps, and the sink step still counts.
TEST(Game, TheTickThatReadsEscRunsToItsEnd) {
    Machine m;
    WriteMinimalDataSet();
    PlayLevel(m.host, 1);
    m.host.Type(' ');
    m.host.Type(Esc);
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    // Launched at 10 + 52, then two steps of 2 pixels in each of the two
    // ticks.
    EXPECT_EQ(CountDelays(m.host, 50), 4);
    EXPECT_EQ(G.Rocket.X, 62 + 8);
    EXPECT_EQ(G.DriftCounter, 2);
}

// Esc read on the tick that crashes: the menu run inside the crash leaves
// 13 as the last key, so the Esc is spent and the next game goes on in the
// same loop of ticks.
TEST(Game, EscReadOnACrashTickIsSpentByTheMenu) {
    Machine m;
    WriteMinimalDataSet();
    // One rock pixel that the bottom probe row meets only after the first
    // sink (HeliY 10 to 14, probe row 42 to 46). Pictures start a row below
    // where they are drawn.
    Picture first(640, 480, 7);
    first.at(30, 46 - 1) = 8;
    WriteGamePicture("level1\\1.bmp", first);
    PlayLevel(m.host, 1);
    // One key code a tick: 101 that do nothing, so the 101st tick sinks the
    // helicopter, then the Esc on the 102nd, which crashes.
    m.host.TypeText(std::string(101, 'x'));
    m.host.Type(Esc);
    PlayLevel(m.host, 2);  // the menu after the crash
    m.host.TypeExtended(ScanDown);
    m.host.Type(Esc);
    ExitFromMenu(m.host);
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(CountDelays(m.host, 40000), 10 + 5);  // the intro and the wreck
    // The second game read the Down arrow before the Esc ended it.
    EXPECT_EQ(G.HeliY, 15);
    // Graphics started before the intro, for the first menu, after the
    // crash and after the second game's Esc.
    EXPECT_EQ(m.host.ConsoleOutput(), Startups(4));
}
