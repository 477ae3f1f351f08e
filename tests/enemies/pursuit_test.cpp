// Enemy movement: the order of the rules, the probes they read, the wipe
// and the draw of every tick, the ram and the game that goes on after it.
#include <gtest/gtest.h>

#include <vector>

#include "core/main_program.h"
#include "dos/crt.h"
#include "enemies/pursuit.h"
#include "support/enemy_fixture.h"
#include "support/scenario.h"

using namespace play;
using namespace enemies;

namespace {

struct RockPixel {
    int x, y;
    uint8_t colour;
};

struct RuleCase {
    const char* name;
    int kind;
    int16_t heliX, heliY;
    std::vector<RockPixel> rock;
    bool rocket;  // in flight at (rocketX, rocketY)
    int16_t rocketX, rocketY;
    uint8_t rocketDir;
    bool bomb;  // falling at (bombX, bombY)
    int16_t bombX, bombY;
    int16_t x, y;  // where the enemy from (300, 200) ends up
};

// The rocket and bomb are only placed, not drawn: the dodges look at their
// coordinates, and nothing on the screen but the rock pixels.
TEST(MoveEnemies, TheFirstRuleThatHoldsMovesTheEnemy) {
    const RuleCase cases[] = {
        {"pursues the helicopter's corner", 1, 100, 100, {}, false, 0, 0, 0, false, 0, 0, 299, 199},
        {"helicopter below and right", 1, 400, 300, {}, false, 0, 0, 0, false, 0, 0, 301, 201},
        {"level on x", 1, 300, 100, {}, false, 0, 0, 0, false, 0, 0, 300, 199},
        {"level on y", 1, 100, 200, {}, false, 0, 0, 0, false, 0, 0, 299, 200},
        {"rock above, left probe", 1, 100, 100, {{300, 198, Rock}}, false, 0, 0, 0, false, 0, 0, 300, 201},
        {"rock above, right probe", 1, 100, 100, {{330, 198, Rock}}, false, 0, 0, 0, false, 0, 0, 300, 201},
        {"rock above and below: down", 1, 100, 100, {{300, 198, Rock}, {330, 234, Rock}}, false, 0, 0, 0,
         false, 0, 0, 300, 201},
        {"rock below", 1, 100, 100, {{300, 234, Rock}}, false, 0, 0, 0, false, 0, 0, 300, 199},
        {"rock left", 1, 100, 100, {{298, 230, Rock}}, false, 0, 0, 0, false, 0, 0, 301, 200},
        {"rock left and right: right", 1, 100, 100, {{298, 200, Rock}, {334, 230, Rock}}, false, 0, 0, 0,
         false, 0, 0, 301, 200},
        {"rock right", 1, 100, 100, {{334, 200, Rock}}, false, 0, 0, 0, false, 0, 0, 299, 200},
        {"an enemy rocket's picture is rock", 2, 100, 100, {{334, 200, EnemyRocketColour}}, false, 0, 0, 0,
         false, 0, 0, 299, 200},
        {"rock off the probes is not seen", 1, 100, 100, {{315, 198, Rock}, {300, 233, Rock}, {333, 200, Rock}},
         false, 0, 0, 0, false, 0, 0, 299, 199},
        {"rock beats the rocket", 1, 100, 100, {{334, 230, Rock}}, true, 200, 198, 0, false, 0, 0, 299, 200},
        {"rocket coming: up 10", 1, 100, 100, {}, true, 200, 198, 0, false, 0, 0, 300, 190},
        {"rocket flying away: up 10", 1, 100, 100, {}, true, 250, 198, 1, false, 0, 0, 300, 190},
        {"rocket's left end at X + 29", 1, 100, 100, {}, true, 329, 198, 0, false, 0, 0, 300, 190},
        {"rocket's left end at X + 30", 1, 100, 100, {}, true, 330, 198, 1, false, 0, 0, 299, 199},
        {"rocket's middle row on Y", 1, 100, 100, {}, true, 200, 197, 0, false, 0, 0, 299, 199},
        {"rocket's middle row on Y + 29", 2, 100, 100, {}, true, 200, 226, 0, false, 0, 0, 300, 190},
        {"rocket's middle row on Y + 30", 1, 100, 100, {}, true, 200, 227, 0, false, 0, 0, 299, 199},
        {"rocket idle", 1, 100, 100, {}, false, 200, 198, 0, false, 0, 0, 299, 199},
        {"rocket beats the bomb", 1, 100, 100, {}, true, 200, 198, 0, true, 320, 150, 300, 190},
        {"bomb at X + 35: kind 1 steps left", 1, 100, 100, {}, false, 0, 0, 0, true, 335, 150, 295, 200},
        {"bomb at X + 35: kind 2 pursues", 2, 100, 100, {}, false, 0, 0, 0, true, 335, 150, 299, 199},
        {"bomb at X + 29: kind 2 steps left", 2, 100, 100, {}, false, 0, 0, 0, true, 329, 150, 295, 200},
        {"bomb at X + 39: kind 1 steps left", 1, 100, 100, {}, false, 0, 0, 0, true, 339, 150, 295, 200},
        {"bomb at X + 40", 1, 100, 100, {}, false, 0, 0, 0, true, 340, 150, 299, 199},
        {"bomb at X", 1, 100, 100, {}, false, 0, 0, 0, true, 300, 150, 299, 199},
        {"bomb at X + 1", 2, 100, 100, {}, false, 0, 0, 0, true, 301, 150, 295, 200},
        {"bomb on Y + 39", 1, 100, 100, {}, false, 0, 0, 0, true, 320, 239, 295, 200},
        {"bomb on Y + 40", 1, 100, 100, {}, false, 0, 0, 0, true, 320, 240, 299, 199},
        {"bomb high above", 1, 100, 100, {}, false, 0, 0, 0, true, 320, 0, 295, 200},
        {"bomb idle", 1, 100, 100, {}, false, 0, 0, 0, false, 320, 150, 299, 199},
        {"rock beats the bomb", 1, 100, 100, {{300, 234, Rock}}, false, 0, 0, 0, true, 320, 150, 300, 199},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        WriteEnemyPictures();
        StartPlay(c.heliX, c.heliY);
        for (const RockPixel& p : c.rock) Wall(p.x, p.y, p.x, p.y, p.colour);
        G.Rocket = Projectile{c.rocketX, c.rocketY, c.rocketDir, uint8_t(c.rocket ? 0 : 1)};
        G.Bomb = BombRecord{c.bombX, c.bombY, uint8_t(c.bomb ? 0 : 1)};
        Place(c.kind, 1, 300, 200);
        MoveEnemies();
        const Enemy& e = Slot(c.kind, 1);
        EXPECT_EQ(e.X, c.x);
        EXPECT_EQ(e.Y, c.y);
        EXPECT_FALSE(e.Dead);
        // Drawn at its new place, from the picture of its kind.
        EXPECT_EQ(Pixel(c.x + 15, c.y + 15), KindColour(c.kind));
        EXPECT_EQ(Pixel(c.x + 15, c.y + 28), 7);
    }
}

// The dodges do not look at rock: an enemy lifted into it wipes a disc of it
// away at its next move, since the wipe is drawn wherever the enemy stands.
TEST(MoveEnemies, WipesItsDiscWhereverItStands) {
    Machine m;
    WriteEnemyPictures();
    StartPlay(100, 100);
    Wall(305, 180, 325, 195);  // clear of the probe columns 300 and 330
    G.Rocket = Projectile{200, 198, 0, 0};
    Place(1, 1, 300, 200);
    MoveEnemies();
    ASSERT_EQ(G.Enemies1[1].Y, 190);
    // The picture is drawn with its grey left out: rock shows beside it.
    EXPECT_EQ(Pixel(325, 195), Rock);
    EXPECT_EQ(Pixel(315, 193), ChaserColour);

    G.Rocket.Idle = 1;
    MoveEnemies();
    ASSERT_EQ(G.Enemies1[1].X, 299);
    ASSERT_EQ(G.Enemies1[1].Y, 189);
    EXPECT_EQ(Pixel(325, 195), 7);     // inside the wiped disc round (315, 205)
    EXPECT_EQ(Pixel(325, 185), Rock);  // outside it
    EXPECT_EQ(GetFillColor(), 7);
}

TEST(MoveEnemies, ReadsThePictureEveryTickAndLeavesDeadAndEmptySlotsAlone) {
    Machine m;
    WriteEnemyPictures();
    StartPlay(100, 100);
    Place(1, 1, 300, 200);
    Place(2, 1, 400, 200);
    Place(1, 2, 500, 300);
    G.Enemies1[2].Dead = 1;
    Place(2, 3, 200, 350);
    G.Enemies2[3].Active = 0;
    Wall(515, 315, 515, 315, ChaserColour);  // what is left of the dead one
    MoveEnemies();
    EXPECT_EQ(Pixel(314, 214), ChaserColour);
    EXPECT_EQ(Pixel(414, 214), ShooterColour);

    WriteGamePicture("images\\ene1.stg", RoundEnemy(12));
    Delay(0);  // the next tick's look at the keyboard
    MoveEnemies();
    EXPECT_EQ(Pixel(313, 213), 12);
    EXPECT_EQ(Pixel(413, 213), ShooterColour);

    EXPECT_EQ(G.Enemies1[2].X, 500);
    EXPECT_EQ(G.Enemies1[2].Y, 300);
    EXPECT_EQ(Pixel(515, 315), ChaserColour);
    EXPECT_EQ(G.Enemies2[3].X, 200);
    EXPECT_EQ(G.Enemies2[3].Y, 350);
    EXPECT_EQ(Pixel(215, 365), 7);
}

// The ram is judged on the enemy's centre after its move, against the
// helicopter's box at (200, 200) widened by 20 pixels: every enemy here
// takes one pursuit step before the test.
TEST(MoveEnemies, RamsWhenItsCentreIsStrictlyInsideTheWidenedBox) {
    struct Case {
        const char* name;
        int kind;
        int16_t x, y;
        bool rams;
    };
    const Case cases[] = {
        {"right, centre on HeliX + 70", 1, 256, 200, false},
        {"right, one further in", 1, 255, 200, true},
        {"left, centre on HeliX - 20", 1, 164, 200, false},
        {"left, one further in", 1, 165, 200, true},
        {"above, centre on HeliY - 20", 1, 200, 164, false},
        {"above, one further in", 1, 200, 165, true},
        {"below, centre on HeliY + 50", 1, 200, 236, false},
        {"below, one further in", 1, 200, 235, true},
        {"corner, both one in", 1, 255, 165, true},
        {"corner, x in and y on the line", 1, 255, 164, false},
        {"kind 2, one further in", 2, 255, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.Type(' ');
        std::vector<Frame>* frames = nullptr;
        bool deadDuringExplosion = false;
        const int code = m.Run([&] {
            WriteEnemyPictures();
            StartPlay(200, 200);
            Place(c.kind, 1, c.x, c.y);
            frames = &WatchExplosion(m, 225, 215, 70);
            auto watch = m.host.onDelay;
            m.host.onDelay = [&, watch](uint16_t units) {
                deadDuringExplosion = Slot(c.kind, 1).Dead == 1;
                watch(units);
            };
            MoveEnemies();
        });
        EXPECT_EQ(Wrecked(m.host), c.rams);
        EXPECT_EQ(code, c.rams ? FileFailureExitCode : -1);
        EXPECT_EQ(Slot(c.kind, 1).Dead, c.rams ? 1 : 0);
        if (c.rams) {
            // The large explosion: eight discs of radius 70 on the helicopter.
            EXPECT_TRUE(deadDuringExplosion);
            ExpectExplosion(*frames, {500, 2000, 1000});
        }
    }
}

// The enemy is drawn at its new place before the ram is judged: ramming from
// the far corner of the widened box, the corner of its picture that sticks
// out of the explosion's disc is the one drawn after its step. The picture is
// square, its last column in another colour, so the step left shows.
TEST(MoveEnemies, ARammingEnemyIsDrawnAtItsNewPlaceFirst) {
    constexpr uint8_t Body = 9, Edge = 11;
    Machine m;
    m.host.Type(' ');
    const int code = m.Run([&] {
        Picture square(31, 31, Body);
        for (int y = 0; y < 31; ++y) square.at(30, y) = Edge;
        WriteGamePicture("images\\ene1.stg", square);
        StartPlay(200, 200);
        // One step down and left brings its centre to (269, 181), inside.
        Place(1, 1, 255, 165);
        MoveEnemies();
    });
    ASSERT_TRUE(Wrecked(m.host));
    EXPECT_EQ(code, FileFailureExitCode);
    // Column 284 is the new picture's last one, outside the explosion's
    // radius 70 round (225, 215) and outside the wiped disc round (270, 180).
    EXPECT_EQ(Pixel(284, 170), Edge);
    EXPECT_EQ(Pixel(283, 170), Body);
}

TEST(MoveEnemies, MissingOrUnusablePictureEndsTheProgramWhenThatKindIsDrawn) {
    struct Case {
        const char* name;
        int kind;        // the one enemy on screen
        const char* file;  // the picture spoiled
        bool eightBit;   // else missing
        const char* message;
    };
    const Case cases[] = {
        {"kind 1 missing", 1, "images\\ene1.stg", false, " Ошибка файла images\\ene1.stg! \n"},
        {"kind 2 missing", 2, "images\\ene2.stg", false, " Ошибка файла images\\ene2.stg! \n"},
        {"kind 1 not 4 bits", 1, "images\\ene1.stg", true, " Ошибка файла images\\ene1.stg! \n"},
        {"kind 2 not 4 bits", 2, "images\\ene2.stg", true, " Ошибка файла images\\ene2.stg! \n"},
        {"the other kind's picture missing", 2, "images\\ene1.stg", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.Type('k');
        const int code = m.Run([&] {
            WriteEnemyPictures();
            if (c.eightBit) {
                WriteGameFile(c.file, scenario::EightBitPicture(31, 30));
            } else {
                RemoveGameFile(c.file);
            }
            StartPlay(100, 100);
            Place(c.kind, 1, 300, 200);
            MoveEnemies();
        });
        EXPECT_EQ(m.host.ConsoleOutput(), c.message);
        if (*c.message != '\0') {
            EXPECT_EQ(code, FileFailureExitCode);
            EXPECT_TRUE(m.host.ScriptDone());
            // Closed by stopping graphics: the game's sprites are released.
            EXPECT_FALSE(GraphicsActive());
            EXPECT_EQ(LiveHeapBlocks(), 0);
            EXPECT_EQ(m.host.Tone(), 0);
        } else {
            EXPECT_EQ(code, -1);
            EXPECT_EQ(Pixel(314, 214), ShooterColour);
        }
    }
}

// The whole program: the first enemy of level 1 rams the helicopter in the
// first tick; the player picks level 2, and the same MoveEnemies goes on
// with the next slots of level 2's first screen.
TEST(MoveEnemies, AfterARamTheNextEnemiesOfTheNewGameMoveInTheSameTick) {
    Machine m;
    WriteMinimalDataSet();
    WriteEnemyPictures();
    WriteGameFile("level1\\1.txt", "1\r\n1\r\n40\r\n10\r\n500\r\n400\r\n");
    WriteGameFile("level2\\1.txt", "2\r\n1\r\n400\r\n300\r\n400\r\n100\r\n500\r\n300\r\n");
    scenario::PlayLevel(m.host, 1);
    // The menu's keys come after the wreck and its pause.
    m.host.WaitMicros(1'000'000);
    scenario::PlayLevel(m.host, 2);
    m.host.Type(scenario::Esc);
    scenario::ExitFromMenu(m.host);
    int explosions = 0;
    m.host.onDelay = [&](uint16_t units) { explosions += units == 500; };
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());
    EXPECT_EQ(explosions, 8);
    // Two ticks of level 2: the one the ram happened in and the one that
    // read Esc. Its first kind-1 enemy moved only in the second.
    EXPECT_EQ(G.Enemies1[1].X, 399);
    EXPECT_EQ(G.Enemies1[1].Y, 299);
    EXPECT_EQ(G.Enemies2[1].X, 498);
    EXPECT_EQ(G.Enemies2[1].Y, 298);
    EXPECT_EQ(G.Enemies1[2].X, 398);
    EXPECT_EQ(G.Enemies1[2].Y, 98);
    for (int i = 1; i <= 2; ++i) EXPECT_FALSE(G.Enemies1[i].Dead);
}

}  // namespace
