// The crash: the probe frame around the helicopter, the explosion, the
// wreck, the way back to the menu and on into the next game.
#include <gtest/gtest.h>

#include "core/main_program.h"
#include "heli/crash.h"
#include "support/play_fixture.h"

using namespace play;

namespace {

constexpr char WreckMessage[] = " Ошибка файла images\\dead.stg! ";

// Runs CheckHeliCrash with one rock pixel placed relative to the
// helicopter at (100, 200) and without a wreck picture, so that a crash ends
// the program with the wreck's file error instead of going to the menu.
bool CrashesOn(int dx, int dy) {
    Machine m;
    m.host.Type(' ');
    const int code = m.Run([&] {
        StartPlay(100, 200);
        Wall(100 + dx, 200 + dy, 100 + dx, 200 + dy);
        CheckHeliCrash();
    });
    const bool crashed = m.host.ConsoleOutput().find(WreckMessage) != std::string::npos;
    EXPECT_EQ(code, crashed ? FileFailureExitCode : -1);
    return crashed;
}

TEST(CheckHeliCrash, ProbesTheFrameTwoPixelsOutsideTheBox) {
    struct Case {
        const char* name;
        int dx, dy;
        bool crash;
    };
    const Case cases[] = {
        {"right column, top", 52, 0, true},
        {"right column, bottom", 52, 30, true},
        {"left column", -2, 17, true},
        {"top row, left end", 0, -2, true},
        {"top row, right end", 50, -2, true},
        {"bottom row", 25, 32, true},
        {"ring right", 51, 15, false},
        {"ring left", -1, 15, false},
        {"ring above", 25, -1, false},
        {"ring below", 25, 31, false},
        {"corner top left", -2, -2, false},
        {"corner top right", 52, -2, false},
        {"corner bottom left", -2, 32, false},
        {"corner bottom right", 52, 32, false},
        {"right column, below the side rows", 52, 31, false},
        {"top row, past the box", 51, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrashesOn(c.dx, c.dy), c.crash);
    }
}

TEST(CheckHeliCrash, AnyColourButBackgroundIsSolid) {
    for (uint8_t colour : {0, 4, 14, 15}) {
        SCOPED_TRACE(int(colour));
        Machine m;
        m.host.Type(' ');
        EXPECT_EQ(m.Run([&] {
            StartPlay(100, 200);
            Wall(152, 210, 152, 210, colour);
            CheckHeliCrash();
        }), FileFailureExitCode);
    }
}

// Without the wreck picture the game ends after the explosion; its tone
// goes on while the program waits for the key.
TEST(DestroyHeli, MissingWreckIsFatalWithTheToneOnThroughTheKeyWait) {
    Machine m;
    m.host.WaitMicros(3'000'000);
    m.host.Type(' ');
    std::vector<Frame>* frames = nullptr;
    const int code = m.Run([&] {
        StartPlay(100, 200);
        frames = &WatchExplosion(m, 125, 215, 50);
        DestroyHeli(50, GameEnd::Crash);
    });
    EXPECT_EQ(code, FileFailureExitCode);
    EXPECT_NE(m.host.ConsoleOutput().find(std::string(WreckMessage) + "\n"), std::string::npos);
    ASSERT_NE(frames, nullptr);
    ExpectExplosion(*frames, {500, 2000, 1000});
    const auto& tones = m.host.Tones();
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(tones.back().hz, 0);
    EXPECT_GE(tones.back().micros, 3'000'000u);
    EXPECT_EQ(ToneSequence(m.host), (std::vector<uint16_t>{0, 1000, 2000, 0}));
    EXPECT_FALSE(GraphicsActive());
    EXPECT_EQ(LiveHeapBlocks(), 0);
}

// In the tick the rocket's impact comes before the crash scan. A rocket
// flying left into the helicopter's right side lies across the frame's right
// column (x + 52) after its step; it goes off on the helicopter and is gone
// before the frame is probed, so the helicopter lives. Probed first, the
// rocket's own picture would blow the helicopter up.
TEST(CheckHeliCrash, ComesAfterTheRocketHasGoneOffOnTheHelicopter) {
    Machine m;
    TypeKeyAfterReport(m.host);  // for the wreck's file error, should it crash
    const int code = m.Run([&] {
        WriteIcons();
        StartPlay(100, 200);
        G.Rocket = Projectile{152, 203, 1, 0};
        GameTick();
    });
    EXPECT_EQ(m.host.ConsoleOutput().find(WreckMessage), std::string::npos);
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(G.Rocket.Idle);
    EXPECT_EQ(G.HeliX, 100);
}

// The whole program. The helicopter flies up to row 0, which no picture
// covers (pictures start one row below where they are drawn), so it is
// still black from the start of graphics: the left probe of row 0 crashes
// it. The next game (level 2) starts inside the scan, and the scan ends
// there: the old game's remaining probes of row 0 would meet the new
// helicopter's box and blow it up at its start. The new game goes on
// through the rest of that tick and is played on until Esc.
TEST(DestroyHeli, OneCrashThenTheNextGameIsPlayedOnFromTheSameTick) {
    Machine m;
    WriteMinimalDataSet();

    struct Seen {
        uint16_t units, tone, centre, wreck;
        uint8_t level;
    };
    std::vector<Seen> seen;
    m.host.onDelay = [&](uint16_t units) {
        if (units == 500 || units == 40000)
            seen.push_back(Seen{units, m.host.Tone(), Pixel(35, 15), Pixel(300, 240), G.Level});
    };
    const uint8_t Enter = 13, Esc = 27;
    for (uint8_t key : {Enter, Enter,                  // play, level 1
                        uint8_t('H'), uint8_t('H'),    // up to row 0
                        Enter, uint8_t('P'), Enter,    // play, level 2
                        uint8_t('P'),                  // a step down in the new game
                        Esc,                           // end of that game
                        uint8_t('P'), uint8_t('P'), uint8_t('P'), Enter}) {  // exit
        m.host.Type(key);
    }
    EXPECT_EQ(m.Run(RotorCave), 0);
    EXPECT_TRUE(m.host.ScriptDone());

    // The intro's ten seconds, then one crash: eight frames of the explosion
    // and five seconds of the wreck with the tone on; no second crash.
    ASSERT_EQ(seen.size(), 10u + 13u);
    const Seen* s = &seen[10];
    for (uint16_t k = 0; k < 8; ++k) {
        EXPECT_EQ(s[k].units, 500);
        EXPECT_EQ(s[k].centre, k);
        EXPECT_EQ(s[k].tone, k == 0 ? 1000 : 2000);
        EXPECT_EQ(s[k].level, 1);
    }
    for (int second = 8; second < 13; ++second) {
        EXPECT_EQ(s[second].units, 40000);
        EXPECT_EQ(s[second].tone, 2000);
        EXPECT_EQ(s[second].wreck, 8);
    }
    // The new game flew on from its start at (10, 10): the crash tick's
    // Drift, a tick with a step down, the tick that read Esc.
    EXPECT_EQ(G.HeliX, 10);
    EXPECT_EQ(G.HeliY, 10 + 5);
    EXPECT_EQ(G.DriftCounter, 3);
    EXPECT_EQ(m.host.Tone(), 0);
}

}  // namespace
