// The five screens of a level: the edges, the new picture under a black
// palette, the enemies read afresh, what carries over, the victory and the
// files that end the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_program.h"
#include "enemies/enemy_rockets.h"
#include "heli/screen_change.h"
#include "support/enemy_fixture.h"
#include "support/scenario.h"

using namespace play;
using namespace enemies;

namespace {

// Screen S of level 1 is free space with a block of colour 8 + S in its
// bottom right corner, so the screen on show can be told.
uint8_t MarkerColour(int screen) { return uint8_t(8 + screen); }
uint16_t Marker() { return Pixel(610, 450); }

void WriteMarkedLevel() {
    WriteMinimalDataSet();
    WriteEnemyPictures();
    for (int s = 1; s <= 5; ++s) {
        Picture p(640, 480, 7);
        for (int y = 440; y <= 460; ++y)
            for (int x = 600; x <= 620; ++x) p.at(x, y) = MarkerColour(s);
        WriteGamePicture("level1\\" + std::to_string(s) + ".bmp", p);
    }
}

// Colours 1 to 15 all black.
bool Black(const HeadlessHost::PaletteChange& p) {
    for (int i = 1; i < 16; ++i)
        if (p.rgb[i] != 0) return false;
    return true;
}

TEST(CheckScreenExit, ChangesScreenOnlyPastTheEdges) {
    struct Case {
        const char* name;
        uint8_t screen;
        int16_t heliX;
        uint8_t facing;
        uint8_t toScreen;
        int16_t toX;
    };
    const Case cases[] = {
        {"580 on screen 1", 1, 580, 0, 1, 580},
        {"585 on screen 1", 1, 585, 0, 2, 10},
        {"585 on screen 4", 4, 585, 0, 5, 10},
        {"585 on screen 3 facing left", 3, 585, 1, 4, 10},
        {"10 on screen 2", 2, 10, 1, 2, 10},
        {"5 on screen 2", 2, 5, 1, 1, 580},
        {"5 on screen 5", 5, 5, 1, 4, 580},
        {"5 on screen 1", 1, 5, 1, 1, 5},
        // HeliX + 50 is a 16-bit sum: far beyond the right edge it wraps
        // round below it.
        {"32760 on screen 1", 1, 32760, 0, 1, 32760},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        WriteMarkedLevel();
        StartPlay(c.heliX, 200);
        G.HeliFacing = c.facing;
        G.Screen = c.screen;
        DrawHeli();
        PaletteType before;
        GetPalette(before);
        m.host.ClearLogs();
        const bool changes = c.toScreen != c.screen;

        CheckScreenExit();
        EXPECT_EQ(G.Screen, c.toScreen);
        EXPECT_EQ(G.HeliX, c.toX);
        EXPECT_EQ(G.HeliY, 200);
        EXPECT_TRUE(m.host.Tones().empty());
        if (changes) {
            // The new picture over everything, the helicopter of its facing
            // on it, all revealed by one palette change after the black-out.
            EXPECT_EQ(Marker(), MarkerColour(c.toScreen));
            EXPECT_EQ(Pixel(c.heliX + 25, 215), 7);
            EXPECT_EQ(Pixel(c.toX + 25, 215), c.facing == 0 ? HeliRightColour : HeliLeftColour);
            const auto& palettes = m.host.Palettes();
            ASSERT_GE(palettes.size(), 2u);
            EXPECT_TRUE(Black(palettes[palettes.size() - 2]));
            EXPECT_FALSE(Black(palettes.back()));
            PaletteType after;
            GetPalette(after);
            for (int i = 0; i < 16; ++i) EXPECT_EQ(after.Colors[i], before.Colors[i]);
        } else {
            EXPECT_TRUE(m.host.Palettes().empty());
        }

        // Where a change leaves the helicopter, neither edge fires again.
        m.host.ClearLogs();
        CheckScreenExit();
        EXPECT_EQ(G.Screen, c.toScreen);
        EXPECT_EQ(G.HeliX, c.toX);
        EXPECT_TRUE(m.host.Palettes().empty());
    }
}

TEST(LoadScreenEnemies, FillsBothTablesAfreshFromTheFile) {
    struct Slots {
        Enemy e1[3], e2[3];
    };
    const Enemy old{1, 1, 1, 1};  // every slot active and destroyed before
    const Enemy gone{0, 1, 1, 1};  // emptied; the rest is left as it was
    struct Case {
        const char* name;
        const char* file;
        Slots slots;
    };
    const Case cases[] = {
        {"no enemies", "0\r\n0\r\n", {{gone, gone, gone}, {gone, gone, gone}}},
        {"one of the second kind", "0\r\n1\r\n500\r\n50\r\n",
         {{gone, gone, gone}, {{1, 500, 50, 0}, gone, gone}}},
        {"three and two", "3\r\n2\r\n10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n90\r\n100\r\n",
         {{{1, 10, 20, 0}, {1, 30, 40, 0}, {1, 50, 60, 0}}, {{1, 70, 80, 0}, {1, 90, 100, 0}, gone}}},
        {"five of the first kind: the first three, the rest skipped",
         "5\r\n1\r\n11\r\n12\r\n21\r\n22\r\n31\r\n32\r\n41\r\n42\r\n51\r\n52\r\n61\r\n62\r\n",
         {{{1, 11, 12, 0}, {1, 21, 22, 0}, {1, 31, 32, 0}}, {{1, 61, 62, 0}, gone, gone}}},
        {"a negative count", "-1\r\n1\r\n70\r\n80\r\n", {{gone, gone, gone}, {{1, 70, 80, 0}, gone, gone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        WriteGameFile("level4\\3.txt", c.file);
        G.Level = 4;
        G.Screen = 3;
        for (int i = 1; i <= 3; ++i) G.Enemies1[i] = G.Enemies2[i] = old;
        LoadScreenEnemies();
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            for (int kind : {1, 2}) {
                const Enemy& want = kind == 1 ? c.slots.e1[i - 1] : c.slots.e2[i - 1];
                const Enemy& got = Slot(kind, i);
                EXPECT_EQ(got.Active, want.Active) << "kind " << kind;
                EXPECT_EQ(got.X, want.X) << "kind " << kind;
                EXPECT_EQ(got.Y, want.Y) << "kind " << kind;
                EXPECT_EQ(got.Dead, want.Dead) << "kind " << kind;
            }
        }
    }
}

// A screen keeps nothing once left: back on it, its rock is whole again
// and its enemy alive at its place.
TEST(CheckScreenExit, AScreenVisitedAgainIsAsNew) {
    Machine m;
    WriteMarkedLevel();
    WriteGameFile("level1\\2.txt", "1\r\n0\r\n300\r\n300\r\n");
    StartPlay(585, 200);
    CheckScreenExit();
    ASSERT_EQ(G.Screen, 2);
    EXPECT_TRUE(G.Enemies1[1].Active);
    G.Enemies1[1] = Enemy{1, 123, 45, 1};
    Wall(600, 440, 620, 460, 7);  // a hole blown into the marker

    G.HeliX = 5;
    G.HeliFacing = 1;
    CheckScreenExit();
    ASSERT_EQ(G.Screen, 1);
    EXPECT_FALSE(G.Enemies1[1].Active);

    G.HeliX = 585;
    G.HeliFacing = 0;
    CheckScreenExit();
    ASSERT_EQ(G.Screen, 2);
    EXPECT_EQ(Marker(), MarkerColour(2));
    EXPECT_TRUE(G.Enemies1[1].Active);
    EXPECT_FALSE(G.Enemies1[1].Dead);
    EXPECT_EQ(G.Enemies1[1].X, 300);
    EXPECT_EQ(G.Enemies1[1].Y, 300);
}

// Rockets and the bomb keep flying over the new picture; an enemy rocket
// cuts its groove into the new screen's rock.
TEST(CheckScreenExit, WhatIsInFlightGoesOnOverTheNewScreen) {
    Machine m;
    WriteMarkedLevel();
    Picture band(640, 480, 7);
    for (int y = 205; y <= 230; ++y)
        for (int x = 380; x <= 440; ++x) band.at(x, y) = Rock;
    WriteGamePicture("level1\\2.bmp", band);
    StartPlay(585, 100);
    G.EnemyRockets[1] = Projectile{400, 215, 1, 0};
    G.Rocket = Projectile{300, 150, 0, 0};
    G.Bomb = BombRecord{200, 300, 0};
    CheckScreenExit();
    ASSERT_EQ(G.Screen, 2);
    EXPECT_EQ(G.EnemyRockets[1].X, 400);
    EXPECT_EQ(G.EnemyRockets[1].Y, 215);
    EXPECT_FALSE(G.EnemyRockets[1].Idle);
    EXPECT_EQ(G.Rocket.X, 300);
    EXPECT_FALSE(G.Rocket.Idle);
    EXPECT_EQ(G.Bomb.Y, 300);
    EXPECT_FALSE(G.Bomb.Idle);

    MoveEnemyRockets();
    EXPECT_EQ(G.EnemyRockets[1].X, 398);
    EXPECT_EQ(Pixel(418, 215), 7);
    EXPECT_EQ(Pixel(418, 221), 7);
    EXPECT_EQ(Pixel(418, 214), Rock);
    EXPECT_EQ(Pixel(405, 218), EnemyRocketColour);
}

TEST(CheckScreenExit, AFileThatFailsEndsTheProgramAfterStoppingGraphics) {
    struct Case {
        const char* name;
        uint8_t level, screen;
        int16_t heliX;
        const char* file;
        bool eightBit;  // else missing
        const char* message;
    };
    const Case cases[] = {
        {"next picture missing", 3, 1, 585, "level3\\2.bmp", false, " Ошибка файла level3\\2.bmp! \n"},
        {"previous picture not 4 bits", 2, 3, 5, "level2\\2.bmp", true, " Ошибка файла level2\\2.bmp! \n"},
        {"enemy file missing", 1, 4, 585, "level1\\5.txt", false, " Ошибка файла level1\\5.txt! \n"},
        {"victory picture missing", 1, 5, 585, "images\\win.bmp", false, " Ошибка файла images\\win.bmp! \n"},
        {"victory picture not 4 bits", 5, 5, 585, "images\\win.bmp", true,
         " Ошибка файла images\\win.bmp! \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.Type('k');
        const int code = m.Run([&] {
            WriteMarkedLevel();
            if (c.eightBit) {
                WriteGameFile(c.file, scenario::EightBitPicture(640, 480));
            } else {
                RemoveGameFile(c.file);
            }
            StartPlay(c.heliX, 200);
            G.Level = c.level;
            G.Screen = c.screen;
            CheckScreenExit();
        });
        EXPECT_EQ(code, FileFailureExitCode);
        EXPECT_TRUE(m.host.ScriptDone());
        EXPECT_EQ(m.host.ConsoleOutput(), c.message);
        EXPECT_FALSE(GraphicsActive());
        EXPECT_EQ(LiveHeapBlocks(), 0);
        // No sweep: the victory picture is loaded before any tone.
        EXPECT_EQ(scenario::CountTones(m.host, 200), 0);
    }
}

// The whole program: level 1 flown through from its first screen to the
// right edge of its fifth, the victory, and on through the menu into the
// next game.
TEST(CheckScreenExit, FlyingOffTheFifthScreenWinsWithARisingSweep) {
    Machine m;
    WriteMarkedLevel();
    scenario::PlayLevel(m.host, 1);
    for (int key = 0; key < 5 * 115; ++key) m.host.Type('M');
    scenario::PlayLevel(m.host, 3);
    m.host.Type(scenario::Esc);
    scenario::ExitFromMenu(m.host);

    struct AtWin {
        uint8_t screen;
        int16_t heliX;
        uint16_t marker, winTopLeft, winBottomRight, pastWin;
    };
    std::vector<AtWin> atWin;
    std::vector<uint16_t> pauseTones;
    m.host.onDelay = [&](uint16_t units) {
        if (units == 10 && atWin.empty())
            atWin.push_back(AtWin{G.Screen, G.HeliX, Marker(), Pixel(250, 201), Pixel(389, 280), Pixel(390, 280)});
        if (units == 40000 && !atWin.empty() && pauseTones.size() < 5) pauseTones.push_back(m.host.Tone());
    };
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());

    // The picture over the fifth screen as it stood, no new screen loaded.
    ASSERT_EQ(atWin.size(), 1u);
    EXPECT_EQ(atWin[0].screen, 5);
    EXPECT_EQ(atWin[0].heliX, 585);
    EXPECT_EQ(atWin[0].marker, MarkerColour(5));
    EXPECT_EQ(atWin[0].winTopLeft, 14);
    EXPECT_EQ(atWin[0].winBottomRight, 14);
    EXPECT_NE(atWin[0].pastWin, 14);

    // 1801 tones from 200 Hz up, each held for one wait of 10 units, the
    // last sounding on through the five seconds before the menu.
    const auto& tones = m.host.Tones();
    size_t first = 0;
    while (first < tones.size() && tones[first].hz != 200) ++first;
    ASSERT_LE(first + 1801, tones.size() - 1);
    std::vector<HeadlessHost::DelayCall> waits;
    for (const auto& d : m.host.Delays())
        if (d.units == 10) waits.push_back(d);
    ASSERT_EQ(waits.size(), 1801u);
    for (size_t k = 0; k < 1801; ++k) {
        ASSERT_EQ(tones[first + k].hz, 200 + k);
        ASSERT_EQ(tones[first + k].micros, waits[k].micros);
    }
    EXPECT_EQ(tones[first + 1801].hz, 0);
    EXPECT_GE(tones[first + 1801].micros, waits.back().micros + 5'000'000);
    EXPECT_EQ(pauseTones, (std::vector<uint16_t>(5, 2000)));
    EXPECT_EQ(m.host.Tone(), 0);
    // The Esc was read in the next game, which stood on its first screen.
    EXPECT_EQ(G.Screen, 1);
    EXPECT_EQ(G.HeliX, 10);
}

}  // namespace
