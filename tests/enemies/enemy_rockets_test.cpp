// Enemy rockets: who fires and from where, the flight that cuts through
// rock, the far margins that end it and the next shot, and a helicopter
// shot down from either side.
#include <gtest/gtest.h>

#include "core/main_program.h"
#include "enemies/enemy_rockets.h"
#include "heli/crash.h"
#include "support/enemy_fixture.h"
#include "support/scenario.h"

using namespace play;
using namespace enemies;

namespace {

TEST(EnemiesFire, OnlyALiveSecondKindEnemyLevelWithTheHelicopter) {
    struct Case {
        const char* name;
        int kind, slot;
        int16_t x, y;          // the enemy
        int16_t heliX, heliY;
        uint8_t active, dead;
        bool busy;             // its rocket is still flying, at (50, 50)
        bool fires;
        uint8_t dir;
        int16_t rocketX, rocketY;
    };
    const Case cases[] = {
        {"helicopter to the left", 2, 1, 300, 200, 100, 200, 1, 0, false, true, 1, 278, 215},
        {"helicopter to the right", 2, 1, 300, 200, 500, 200, 1, 0, false, true, 0, 334, 215},
        {"across the whole screen", 2, 3, 600, 200, 0, 200, 1, 0, false, true, 1, 578, 215},
        {"same x", 2, 1, 300, 200, 300, 200, 1, 0, false, false, 0, 0, 0},
        {"one pixel above the helicopter", 2, 1, 300, 199, 100, 200, 1, 0, false, false, 0, 0, 0},
        {"one pixel below the helicopter", 2, 1, 300, 201, 100, 200, 1, 0, false, false, 0, 0, 0},
        {"dead", 2, 1, 300, 200, 100, 200, 1, 1, false, false, 0, 0, 0},
        {"not on this screen", 2, 2, 300, 200, 100, 200, 0, 0, false, false, 0, 0, 0},
        {"its rocket still flying", 2, 1, 300, 200, 100, 200, 1, 0, true, false, 0, 0, 0},
        {"the first kind never fires", 1, 1, 300, 200, 100, 200, 1, 0, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(c.heliX, c.heliY);
        Slot(c.kind, c.slot) = Enemy{c.active, c.x, c.y, c.dead};
        for (int i = 1; i <= 3; ++i) G.EnemyRockets[i] = Projectile{40, 10, 0, 1};
        if (c.busy) G.EnemyRockets[c.slot] = Projectile{50, 50, 0, 0};
        EnemiesFire();
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const Projectile& r = G.EnemyRockets[i];
            if (c.fires && i == c.slot) {
                EXPECT_FALSE(r.Idle);
                EXPECT_EQ(r.Dir, c.dir);
                EXPECT_EQ(r.X, c.rocketX);
                EXPECT_EQ(r.Y, c.rocketY);
            } else if (c.busy && i == c.slot) {
                EXPECT_FALSE(r.Idle);
                EXPECT_EQ(r.X, 50);
            } else {
                EXPECT_TRUE(r.Idle);
                EXPECT_EQ(r.X, 40);
            }
        }
        // Nothing is drawn at launch.
        EXPECT_EQ(Pixel(c.rocketX + 9, c.rocketY + 3), 7);
    }
}

// Launched into rock, the first step wipes the launch place before the
// picture is copied 2 pixels on; every step after cuts on through the rock.
// The owner's end does not end the flight.
TEST(MoveEnemyRockets, StepsTwoPixelsAndCutsAGrooveSevenRowsHigh) {
    Machine m;
    StartPlay(100, 200);
    // A picture with a grey row through its middle, to show that it is
    // copied whole.
    Wall(0, 0, 18, 6, EnemyRocketColour);
    Wall(0, 3, 18, 3, 7);
    GetImage(0, 0, 18, 6, G.EnemyRocketSprite);
    Wall(0, 0, 18, 6, 7);
    Wall(180, 205, 298, 230);
    Place(2, 1, 300, 200);
    for (int i = 1; i <= 3; ++i) G.EnemyRockets[i].Idle = 1;
    EnemiesFire();
    ASSERT_EQ(G.EnemyRockets[1].X, 278);
    G.Enemies2[1].Dead = 1;

    MoveEnemyRockets();
    EXPECT_EQ(G.EnemyRockets[1].X, 276);
    EXPECT_EQ(CountDelays(m.host, 50), 1);
    EXPECT_EQ(Pixel(298, 215), 7);
    EXPECT_EQ(Pixel(298, 221), 7);
    EXPECT_EQ(Pixel(298, 214), Rock);
    EXPECT_EQ(Pixel(298, 222), Rock);
    // The picture copied whole, its grey surroundings included.
    EXPECT_EQ(Pixel(285, 217), EnemyRocketColour);
    EXPECT_EQ(Pixel(285, 218), 7);

    for (int step = 0; step < 40; ++step) MoveEnemyRockets();
    EXPECT_EQ(G.EnemyRockets[1].X, 196);
    for (int x : {216, 230, 270}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Pixel(x, 215), 7);
        EXPECT_EQ(Pixel(x, 221), 7);
        EXPECT_EQ(Pixel(x, 214), Rock);
        EXPECT_EQ(Pixel(x, 222), Rock);
    }
    EXPECT_EQ(Pixel(190, 218), Rock);  // not reached yet
    EXPECT_EQ(GetFillColor(), 7);

    // Each rocket in flight waits its own 50 units.
    m.host.ClearLogs();
    G.EnemyRockets[2] = Projectile{400, 100, 0, 0};
    G.EnemyRockets[3] = Projectile{400, 300, 1, 0};
    MoveEnemyRockets();
    EXPECT_EQ(CountDelays(m.host, 50), 3);
    EXPECT_EQ(G.EnemyRockets[2].X, 402);
    EXPECT_EQ(G.EnemyRockets[3].X, 398);
}

TEST(RetireEnemyRockets, FreesOnlyRocketsPastTheFarMargins) {
    const struct {
        int16_t x;
        bool retired;
    } cases[] = {{680, false}, {681, true}, {-40, false}, {-41, true}, {300, false}, {32000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Machine m;
        StartPlay(100, 200);
        G.EnemyRockets[2] = Projectile{c.x, 100, 0, 0};
        RetireEnemyRockets();
        EXPECT_EQ(G.EnemyRockets[2].Idle, c.retired ? 1 : 0);
        EXPECT_EQ(G.EnemyRockets[2].X, c.x);
    }
}

// The margins are looked at early in the tick and the owner fires late in
// it: a rocket past a margin lets its owner fire again in the same tick,
// and one still short of it keeps its owner waiting a tick longer.
TEST(EnemyRockets, ARetiredRocketLetsItsOwnerFireAgainInTheSameTick) {
    const struct {
        int16_t x;
        int ticksToFire;
    } cases[] = {{681, 1}, {680, 2}, {-41, 1}, {-40, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        WriteEnemyPictures();
        StartPlay(100, 200);
        Place(2, 1, 300, 200);  // level with the helicopter, to its right
        const Projectile old{c.x, 100, uint8_t(c.x > 0 ? 0 : 1), 0};
        G.EnemyRockets[1] = old;
        for (int tick = 1; tick < c.ticksToFire; ++tick) {
            GameTick();
            EXPECT_EQ(G.EnemyRockets[1].Y, 100) << "still the old rocket";
            EXPECT_FALSE(G.EnemyRockets[1].Idle);
        }
        GameTick();
        // The enemy pursued one pixel a tick before it fired.
        const Projectile& r = G.EnemyRockets[1];
        EXPECT_FALSE(r.Idle);
        EXPECT_EQ(r.Dir, 1);
        EXPECT_EQ(r.X, 300 - c.ticksToFire - 22);
        EXPECT_EQ(r.Y, 215);
    }
}

// A rocket flying level with the helicopter destroys it in the step that
// brings its picture's solid part onto a probe column: HeliX - 2 coming
// from the left, HeliX + 52 from the right.
TEST(EnemyRockets, ReachingEitherProbeColumnDestroysTheHelicopter) {
    const struct {
        const char* name;
        int16_t startX;
        uint8_t dir;
        int16_t crashX;
    } cases[] = {
        {"from the left", 71, 0, 81},     // solid up to X + 17: column 98
        {"from the right", 161, 1, 151},  // solid from X + 1: column 152
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.Type(' ');
        int16_t lastX = 0;
        const int code = m.Run([&] {
            StartPlay(100, 200);
            G.EnemyRockets[1] = Projectile{c.startX, 215, c.dir, 0};
            for (int step = 0; step < 20; ++step) {
                MoveEnemyRockets();
                lastX = G.EnemyRockets[1].X;
                CheckHeliCrash();
            }
        });
        EXPECT_EQ(code, FileFailureExitCode);
        EXPECT_TRUE(Wrecked(m.host));
        EXPECT_EQ(lastX, c.crashX);
    }
}

// The whole program: an enemy level with the helicopter fires at once; its
// rocket outruns it and destroys the helicopter through the crash test as
// soon as its picture reaches the right probe column, HeliX + 52.
TEST(EnemyRockets, AnEnemyLevelWithTheHelicopterShootsItDown) {
    Machine m;
    WriteMinimalDataSet();
    WriteEnemyPictures();
    RemoveGameFile("images\\dead.stg");
    WriteGameFile("level1\\1.txt", "0\r\n1\r\n300\r\n10\r\n");
    scenario::PlayLevel(m.host, 1);
    m.host.WaitMicros(30'000'000);
    m.host.Type('k');
    EXPECT_EQ(m.Run(RotorCave), FileFailureExitCode);
    EXPECT_TRUE(Wrecked(m.host));
    // The picture's solid part starts one column in from X.
    EXPECT_EQ(G.EnemyRockets[1].X, 61);
    EXPECT_EQ(G.EnemyRockets[1].Y, 25);
    EXPECT_EQ(G.HeliX, 10);
}

}  // namespace
