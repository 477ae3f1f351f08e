// The bomb: the drop point, two steps a tick, the probe below its centre,
// its two explosions, and the fire key acting on the selected weapon only.
#include <gtest/gtest.h>

#include "core/main_program.h"
#include "heli/controls.h"
#include "support/play_fixture.h"
#include "weapons/bomb.h"
#include "weapons/rocket.h"

using namespace play;

namespace {

void FallTicks(int ticks) {
    for (int tick = 0; tick < ticks && !G.Bomb.Idle; ++tick) {
        MoveBomb();
        MoveBomb();
        CheckBombImpact();
    }
}

TEST(Bomb, DropsFromUnderTheHelicopterAndFallsTwiceATick) {
    Machine m;
    m.host.SetIdleLimitMicros(0);
    WriteIcons();
    StartPlay(100, 200);
    G.Weapon = 2;
    Wall(118, 233, 132, 233);  // rock where the bomb is dropped
    m.host.Type(' ');
    m.host.ClearLogs();
    GameTick();
    EXPECT_EQ(G.Bomb.X, 125);
    EXPECT_EQ(G.Bomb.Y, 241);
    EXPECT_FALSE(G.Bomb.Idle);
    EXPECT_EQ(CountDelays(m.host, 100), 2);
    EXPECT_EQ(Pixel(125, 241), 4);
    // The first step wiped a disc around the drop point, rock and all.
    EXPECT_EQ(Pixel(125, 233), 7);
    EXPECT_EQ(Pixel(119, 233), Rock);

    // The probe is the centre column, two rows below the bomb.
    Wall(124, 248, 124, 248);
    Wall(126, 248, 126, 248);
    Wall(125, 249, 125, 249);
    CheckBombImpact();
    EXPECT_FALSE(G.Bomb.Idle);
    Wall(125, 248, 125, 248);
    CheckBombImpact();
    EXPECT_TRUE(G.Bomb.Idle);
}

// Rock under a bomb dropped from (100, 200): probes on rows 248, 252, 256,
// ... of column 125 only.
struct Ground {
    const char* name;
    int x1, y1, x2, y2;
    bool explodes;
    int wipedX, wipedY;
    int keptX, keptY;
};

TEST(Bomb, OnlyTheProbeSeesTheGround) {
    const Ground cases[] = {
        {"floor thinner than a step between two probes", 100, 249, 150, 251, false, 125, 250, 145, 250},
        {"floor as thick as a step", 100, 249, 150, 252, true, 0, 0, 149, 250},
        {"pillar beside the centre column", 127, 245, 135, 300, false, 128, 255, 133, 255},
    };
    for (const Ground& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(100, 200);
        Wall(c.x1, c.y1, c.x2, c.y2);
        DropBomb();
        FallTicks(10);
        if (c.explodes) {
            EXPECT_TRUE(G.Bomb.Idle);
            EXPECT_EQ(G.Bomb.Y, 245);
            EXPECT_EQ(CountDelays(m.host, 300), 7);
        } else {
            EXPECT_FALSE(G.Bomb.Idle);
            EXPECT_EQ(CountDelays(m.host, 300), 0);
            EXPECT_EQ(Pixel(c.wipedX, c.wipedY), 7);
        }
        EXPECT_EQ(Pixel(c.keptX, c.keptY), Rock);
    }
}

struct Blast {
    const char* name;
    bool detonate;
    uint16_t firstColour;
    uint16_t units;
    uint16_t tone;
    uint16_t heliRowAfter;  // what row 225 of the helicopter shows afterwards
};

// Both go off one tick after the drop at (125, 241), so the blast, centred
// at (125, 244) with radius 20, reaches up into the helicopter's lowest
// rows (224 to 230).
TEST(Bomb, ExplosionFramesWaitsAndTones) {
    const Blast cases[] = {
        {"lands", false, 1, 300, 1000, HeliRightColour},
        {"detonated in the air", true, 0, 500, 2000, 7},
    };
    for (const Blast& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(100, 200);
        if (!c.detonate) Wall(100, 248, 150, 260);
        DropBomb();
        MoveBomb();
        MoveBomb();
        m.host.ClearLogs();
        std::vector<Frame>& frames = WatchExplosion(m, 125, 244, 20);
        if (c.detonate) {
            DropBomb();
        } else {
            CheckBombImpact();
        }
        m.host.onDelay = nullptr;
        ExpectExplosion(frames, {c.units, c.tone, 0, uint16_t(c.firstColour)});
        EXPECT_EQ(ToneSequence(m.host), (std::vector<uint16_t>{0, c.tone, 0}));
        EXPECT_TRUE(G.Bomb.Idle);
        EXPECT_EQ(Pixel(125, 250), 7);
        EXPECT_EQ(Pixel(125, 225), c.heliRowAfter);
        EXPECT_EQ(Pixel(125, 223), HeliRightColour);  // above the blast
        EXPECT_EQ(GetColor(), 7);
        EXPECT_EQ(GetFillColor(), 7);
    }
}

// Below the screen the screen reads as rock: a bomb falling through free
// space lands on the bottom border.
TEST(Bomb, LandsOnTheBottomBorder) {
    Machine m;
    StartPlay(100, 200);
    DropBomb();
    FallTicks(100);
    EXPECT_TRUE(G.Bomb.Idle);
    EXPECT_EQ(G.Bomb.Y, 473);
    EXPECT_EQ(CountDelays(m.host, 300), 7);
}

// With a rocket flying and a bomb falling, the fire key acts on the
// selected weapon only; a climb holds both where they are until it ends.
TEST(Weapons, FireKeyActsOnTheSelectedWeaponOnly) {
    struct Case {
        uint8_t weapon;
        bool rocketIdle, bombIdle;
    };
    const Case cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.weapon));
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        StartPlay(100, 200);
        FireRocket();
        DropBomb();
        MoveRocket();
        MoveBomb();
        const int16_t rocketX = G.Rocket.X, bombY = G.Bomb.Y;
        G.Weapon = c.weapon;
        m.host.Type(' ');
        HandleKey();
        EXPECT_EQ(bool(G.Rocket.Idle), c.rocketIdle);
        EXPECT_EQ(bool(G.Bomb.Idle), c.bombIdle);
        if (!c.rocketIdle) {
            EXPECT_EQ(G.Rocket.X, rocketX + 2);
        }
        if (!c.bombIdle) {
            EXPECT_EQ(G.Bomb.Y, bombY + 2);
        }
    }
}

}  // namespace
