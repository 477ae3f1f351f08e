// The rocket: launch from the nose, two steps a tick, the one probe ahead
// of it, its explosions and what it leaves of the walls it passes.
#include <gtest/gtest.h>

#include "core/main_program.h"
#include "heli/controls.h"
#include "support/play_fixture.h"
#include "weapons/rocket.h"

using namespace play;

namespace {

struct Launch {
    const char* name;
    uint8_t facing;
    int16_t afterTick;  // X after the step in HandleKey and the tick's own
    int probeX;              // column the probe reads at the end of the tick
};

TEST(Rocket, LaunchesFromTheNoseAndMovesTwiceATick) {
    const Launch cases[] = {
        {"right", 0, 156, 175},
        {"left", 1, 76, 75},
    };
    for (const Launch& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        StartPlay(100, 200);
        G.HeliFacing = c.facing;
        m.host.Type(' ');
        m.host.ClearLogs();
        GameTick();
        EXPECT_EQ(G.Rocket.Y, 215);
        EXPECT_EQ(G.Rocket.Dir, c.facing);
        EXPECT_FALSE(G.Rocket.Idle);
        EXPECT_EQ(G.Rocket.X, c.afterTick);
        EXPECT_EQ(CountDelays(m.host, 50), 2);

        // The probe is the pixel just ahead on the rocket's fourth row, and
        // only that one: rock on the rows beside it is not seen.
        Wall(c.probeX, 217, c.probeX, 217);
        Wall(c.probeX, 219, c.probeX, 219);
        CheckRocketImpact();
        EXPECT_FALSE(G.Rocket.Idle);
        Wall(c.probeX, 218, c.probeX, 218);
        CheckRocketImpact();
        EXPECT_TRUE(G.Rocket.Idle);
    }
}

TEST(Rocket, HandleKeyMakesTheFirstStep) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    WriteIcons();
    StartPlay(100, 200);
    m.host.Type(' ');
    HandleKey();
    EXPECT_EQ(G.Rocket.X, 154);
    // Drawn at its new place: the sprite's solid part from column X + 1.
    EXPECT_EQ(Pixel(155, 218), RocketColour);
}

// Walls the rocket flies into from HeliX = 100 facing right: the probes fall
// on columns 175, 179, 183, ..., and only on row 218.
struct WallCase {
    const char* name;
    int x1, y1, x2, y2;
    bool explodes;
    int wipedX, wipedY;  // a wall pixel the rocket cleared (when it flew on)
    int keptX, keptY;    // a wall pixel outside the rocket's rows
};

TEST(Rocket, OnlyTheProbeSeesWalls) {
    const WallCase cases[] = {
        {"wall thinner than a step between two probes", 176, 190, 178, 250, false, 177, 218, 177, 214},
        {"wall as thick as a step", 176, 190, 179, 250, true, 0, 0, 177, 195},
        {"floor grazed below the probe row", 180, 219, 260, 250, false, 200, 221, 200, 222},
        {"ceiling grazed above the probe row", 180, 190, 260, 217, false, 200, 215, 200, 214},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        StartPlay(100, 200);
        Wall(c.x1, c.y1, c.x2, c.y2);
        FireRocket();
        for (int tick = 0; tick < 30 && !G.Rocket.Idle; ++tick) {
            MoveRocket();
            MoveRocket();
            CheckRocketImpact();
        }
        if (c.explodes) {
            EXPECT_TRUE(G.Rocket.Idle);
            EXPECT_EQ(CountDelays(m.host, 500), 8);
        } else {
            EXPECT_FALSE(G.Rocket.Idle);
            EXPECT_EQ(CountDelays(m.host, 500), 0);
            EXPECT_GT(G.Rocket.X, c.x2);
            EXPECT_EQ(Pixel(c.wipedX, c.wipedY), 7);
        }
        EXPECT_EQ(Pixel(c.keptX, c.keptY), Rock);
    }
}

TEST(Rocket, LaunchedAgainstAWallCutsIntoIt) {
    Machine m;
    StartPlay(100, 200);
    Wall(152, 210, 200, 230);
    FireRocket();
    MoveRocket();
    // The launch box (152..170) was wiped before anything probed it.
    EXPECT_EQ(Pixel(152, 215), 7);
    EXPECT_EQ(Pixel(152, 221), 7);
    EXPECT_EQ(Pixel(152, 222), Rock);
}

struct Blast {
    const char* name;
    uint8_t facing;
    bool detonate;  // second press of the fire key, else a wall ahead
    int rockX;      // for an impact: the wall pixel the probe meets
    int centreX;    // explosion centre; the row is always 218
};

TEST(Rocket, ExplosionFramesWaitsAndTones) {
    const Blast cases[] = {
        // Flying right, a detonation is still centred on the left end.
        {"detonated flying right", 0, true, 0, 156},
        {"hits a wall flying right", 0, false, 175, 174},
        {"hits a wall flying left", 1, false, 75, 76},
    };
    for (const Blast& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        StartPlay(100, 200);
        G.HeliFacing = c.facing;
        DrawHeli();
        if (!c.detonate) Wall(c.rockX, 218, c.rockX, 218);
        FireRocket();
        MoveRocket();
        MoveRocket();
        m.host.ClearLogs();
        std::vector<Frame>& frames = WatchExplosion(m, c.centreX, 218, 10);
        if (c.detonate) {
            FireRocket();
        } else {
            CheckRocketImpact();
        }
        m.host.onDelay = nullptr;
        ExpectExplosion(frames, {500, 2000});
        EXPECT_EQ(ToneSequence(m.host), (std::vector<uint16_t>{0, 2000, 0}));
        EXPECT_TRUE(G.Rocket.Idle);
        // A hole of free space, the settings at background, the helicopter
        // drawn again over the hole where they meet.
        EXPECT_EQ(Pixel(c.centreX, 218), 7);
        EXPECT_EQ(Pixel(c.centreX, 209), 7);
        EXPECT_EQ(GetColor(), 7);
        EXPECT_EQ(GetFillColor(), 7);
        EXPECT_EQ(Pixel(148, 218), c.facing == 0 ? HeliRightColour : HeliLeftColour);
    }
}

TEST(Rocket, NextPressAfterAnExplosionLaunchesAgain) {
    Machine m;
    StartPlay(100, 200);
    FireRocket();
    MoveRocket();
    FireRocket();  // detonates
    ASSERT_TRUE(G.Rocket.Idle);
    FireRocket();
    EXPECT_FALSE(G.Rocket.Idle);
    EXPECT_EQ(G.Rocket.X, 152);
}

// The probe sees the helicopter as it sees rock: a rocket flying into it
// goes off on it, and the helicopter is drawn again over the hole.
TEST(Rocket, ARocketThatHitsTheHelicopterGoesOffAndTheHelicopterIsDrawnAgain) {
    const struct {
        const char* name;
        int16_t x;      // before its step; row 203, middle row 206
        uint8_t dir;
        int centreX;    // the explosion's
        int heliSide;   // a helicopter column inside the blast
        int outside;    // a column beside the helicopter inside the blast
    } cases[] = {
        {"flying left into its right side", 152, 1, 150, 145, 155},
        {"flying right into its left side", 80, 0, 100, 105, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(100, 200);
        G.Rocket = Projectile{c.x, 203, c.dir, 0};
        MoveRocket();
        m.host.ClearLogs();
        std::vector<Frame>& frames = WatchExplosion(m, c.centreX, 206, 10);
        CheckRocketImpact();
        m.host.onDelay = nullptr;
        EXPECT_TRUE(G.Rocket.Idle);
        ASSERT_EQ(frames.size(), 8u);
        EXPECT_EQ(frames.back().centre, 7);
        for (int y = 202; y <= 210; ++y) {
            EXPECT_EQ(Pixel(c.heliSide, y), HeliRightColour) << y;
            EXPECT_EQ(Pixel(c.outside, y), 7) << y;
        }
    }
}

// Beyond the screen the screen reads as rock: a rocket flying on through
// free space blows up at the border instead of leaving.
TEST(Rocket, ExplodesAtTheScreenBorder) {
    struct Edge {
        const char* name;
        uint8_t facing;
        int16_t finalX;
    };
    const Edge cases[] = {{"right", 0, 624}, {"left", 1, 0}};
    for (const Edge& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(100, 200);
        G.HeliFacing = c.facing;
        FireRocket();
        int ticks = 0;
        while (!G.Rocket.Idle && ticks < 200) {
            MoveRocket();
            MoveRocket();
            CheckRocketImpact();
            ++ticks;
        }
        EXPECT_TRUE(G.Rocket.Idle);
        EXPECT_EQ(G.Rocket.X, c.finalX);
        EXPECT_EQ(CountDelays(m.host, 500), 8);
    }
}

}  // namespace
