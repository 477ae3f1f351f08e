// The player's rocket and bomb against enemies: the boxes, the order of the
// slots, the large explosion, and an enemy before rock in the same tick.
#include <gtest/gtest.h>

#include <vector>

#include "core/main_program.h"
#include "enemies/destruction.h"
#include "support/enemy_fixture.h"

using namespace play;
using namespace enemies;

namespace {

struct Shot {
    const char* name;
    int16_t x, y;
    bool inFlight;
};

// One enemy at (300, 200), or at `y`, of either kind; the projectile is
// only placed.
int ExplosionsOn(int kind, const Projectile* rocket, const BombRecord* bomb, int16_t y = 200) {
    Machine m;
    StartPlay(100, 100);
    if (rocket) G.Rocket = *rocket;
    if (bomb) G.Bomb = *bomb;
    Place(kind, 1, 300, y);
    CheckEnemyHits();
    const bool dead = Slot(kind, 1).Dead;
    const int explosions = CountDelays(m.host, 1000) / 8;
    EXPECT_EQ(dead, explosions == 1);
    return explosions;
}

TEST(CheckEnemyHits, RocketBoxIsTheSameForBothKinds) {
    const struct {
        Shot rocket;  // top-left of the rocket; its middle row is y + 3
        bool hits;
    } cases[] = {
        {{"middle row on Y", 300, 197, true}, false},
        {{"middle row on Y + 1", 300, 198, true}, true},
        {{"middle row on Y + 29", 300, 226, true}, true},
        {{"middle row on Y + 30", 300, 227, true}, false},
        {{"left end at X - 22", 278, 210, true}, false},
        {{"left end at X - 21", 279, 210, true}, true},
        {{"left end at X + 37", 337, 210, true}, true},
        {{"left end at X + 38", 338, 210, true}, false},
        {{"idle", 300, 210, false}, false},
    };
    for (int kind : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.rocket.name) + ", kind " + std::to_string(kind));
            const Projectile rocket{c.rocket.x, c.rocket.y, 0, uint8_t(c.rocket.inFlight ? 0 : 1)};
            EXPECT_EQ(ExplosionsOn(kind, &rocket, nullptr), c.hits ? 1 : 0);
            EXPECT_EQ(G.Rocket.Idle, c.hits || !c.rocket.inFlight ? 1 : 0);
        }
    }
}

// A kind-1 enemy is hit only by a bomb level with it; a kind-2 enemy by a
// bomb anywhere in its column from just above its top downwards.
TEST(CheckEnemyHits, BombBoxOfEachKind) {
    const struct {
        Shot bomb;  // its centre
        bool hitsKind1, hitsKind2;
    } cases[] = {
        {{"on X", 300, 210, true}, false, false},
        {{"on X + 1", 301, 210, true}, true, true},
        {{"on X + 29", 329, 210, true}, true, true},
        {{"on X + 30", 330, 210, true}, false, false},
        {{"on Y - 8", 315, 192, true}, false, false},
        {{"on Y - 7", 315, 193, true}, false, true},
        {{"on Y - 4", 315, 196, true}, false, true},
        {{"on Y - 3", 315, 197, true}, true, true},
        {{"on Y + 29", 315, 229, true}, true, true},
        {{"on Y + 30", 315, 230, true}, false, true},
        {{"at the bottom of the screen", 315, 479, true}, false, true},
        {{"far below the screen", 315, 20000, true}, false, true},
        {{"idle", 315, 210, false}, false, false},
    };
    for (const auto& c : cases) {
        for (int kind : {1, 2}) {
            SCOPED_TRACE(std::string(c.bomb.name) + ", kind " + std::to_string(kind));
            const bool hits = kind == 1 ? c.hitsKind1 : c.hitsKind2;
            const BombRecord bomb{c.bomb.x, c.bomb.y, uint8_t(c.bomb.inFlight ? 0 : 1)};
            EXPECT_EQ(ExplosionsOn(kind, nullptr, &bomb), hits ? 1 : 0);
            EXPECT_EQ(G.Bomb.Idle, hits || !c.bomb.inFlight ? 1 : 0);
        }
    }
}

// The box's sums are 16-bit, as the game's numbers are: an enemy that its
// file puts at the far end of the range is tested with the sums wrapped
// round. Kind 2's Y - 4 wraps for Y from -32768 to -32765, so a bomb level
// with the helicopter no longer counts as below it.
TEST(CheckEnemyHits, BombBoxSumsWrapRoundInSixteenBits) {
    const struct {
        int kind;
        int16_t enemyY, bombY;
        bool hits;
    } cases[] = {
        {2, -32768, 100, false}, {2, -32767, 100, false}, {2, -32766, 100, false},
        {2, -32765, 100, false}, {2, -32764, 100, true},
        {2, -32768, 32762, true},   // Y - 4 = 32764 < 32766
        {2, -32768, 32764, false},  // the bomb's Y + 4 wraps to -32768
        {1, 32767, 32765, false},   // Y + 30 wraps below the bomb
        {1, 32700, 32720, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", enemy at Y " + std::to_string(c.enemyY) +
                     ", bomb at " + std::to_string(c.bombY));
        const BombRecord bomb{315, c.bombY, 0};
        EXPECT_EQ(ExplosionsOn(c.kind, nullptr, &bomb, c.enemyY), c.hits ? 1 : 0);
    }
}

// A projectile that reaches an enemy and rock in the same tick is spent on
// the enemy, which is tested first: only the enemy's explosion is played.
// Without the enemy the same tick sets it off on the rock.
TEST(GameTick, AProjectileThatReachesAnEnemyAndRockInOneTickIsSpentOnTheEnemy) {
    const struct {
        const char* name;
        bool bomb, enemy;
    } cases[] = {
        {"rocket and enemy", false, true},
        {"rocket alone", false, false},
        {"bomb and enemy", true, true},
        {"bomb alone", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        WriteEnemyPictures();
        StartPlay(100, 100);
        if (c.bomb) {
            // It falls to 227 this tick; its probe, 7 rows lower, meets the floor.
            Wall(250, 234, 400, 260);
            G.Bomb = BombRecord{301, 223, 0};
        } else {
            // It flies to 330 this tick; its probe, at 349, meets the rock.
            Wall(349, 190, 370, 220);
            G.Rocket = Projectile{326, 202, 0, 0};
        }
        if (c.enemy) Place(1, 1, 300, 200);
        m.host.ClearLogs();
        GameTick();
        EXPECT_TRUE(c.bomb ? G.Bomb.Idle : G.Rocket.Idle);
        EXPECT_EQ(G.Enemies1[1].Dead, c.enemy ? 1 : 0);
        EXPECT_EQ(CountDelays(m.host, 1000), c.enemy ? 8 : 0);
        const uint16_t ownFrame = c.bomb ? 300 : 500;
        const int ownFrames = c.bomb ? 7 : 8;
        EXPECT_EQ(CountDelays(m.host, ownFrame), c.enemy ? 0 : ownFrames);
    }
}

// Enemies at the places given, the rocket in flight at (300, 207) and the
// bomb falling at (315, 210): who is destroyed, in how many explosions.
TEST(CheckEnemyHits, EachProjectileDestroysAtMostOneEnemyInSlotOrder) {
    struct Placed {
        int kind, slot;
        int16_t x, y;
        uint8_t active, dead;
    };
    struct Case {
        const char* name;
        std::vector<Placed> enemies;
        bool rocket, bomb;
        std::vector<std::pair<int, int>> destroyed;  // kind, slot
    };
    const Case cases[] = {
        {"rocket: the second kind of slot 1 before slot 2",
         {{1, 2, 300, 200, 1, 0}, {2, 1, 300, 200, 1, 0}}, true, false, {{2, 1}}},
        {"rocket passes dead and empty slots",
         {{1, 1, 300, 200, 1, 1}, {2, 1, 300, 200, 0, 0}, {1, 2, 300, 200, 1, 0}, {2, 2, 300, 200, 1, 0}},
         true, false, {{1, 2}}},
        {"bomb: slot 2 before slot 3", {{2, 3, 300, 200, 1, 0}, {1, 2, 300, 200, 1, 0}}, false, true, {{1, 2}}},
        {"rocket and bomb on the same enemy", {{1, 1, 300, 200, 1, 0}, {2, 1, 300, 200, 1, 0}}, true, true,
         {{1, 1}, {1, 1}}},
        {"rocket and bomb on two enemies", {{1, 1, 320, 200, 1, 0}, {2, 2, 300, 100, 1, 0}}, true, true,
         {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        StartPlay(100, 100);
        G.Rocket = Projectile{300, 207, 0, uint8_t(c.rocket ? 0 : 1)};
        G.Bomb = BombRecord{315, 210, uint8_t(c.bomb ? 0 : 1)};
        for (const Placed& p : c.enemies) Slot(p.kind, p.slot) = Enemy{p.active, p.x, p.y, p.dead};
        CheckEnemyHits();
        EXPECT_EQ(CountDelays(m.host, 1000), 8 * int(c.destroyed.size()));
        for (const Placed& p : c.enemies) {
            SCOPED_TRACE(std::to_string(p.kind) + "/" + std::to_string(p.slot));
            bool destroyed = false;
            for (const auto& d : c.destroyed) destroyed |= d.first == p.kind && d.second == p.slot;
            EXPECT_EQ(Slot(p.kind, p.slot).Dead, destroyed || p.dead ? 1 : 0);
        }
        EXPECT_TRUE(G.Rocket.Idle);
        EXPECT_TRUE(G.Bomb.Idle);
    }
}

// Eight discs of radius 40 one pixel right of and below the enemy's centre,
// a second each, the tone from the end of the first; then silence and the
// helicopter put back over the hole.
TEST(CheckEnemyHits, TheLargeExplosionLeavesAHoleAndTheHelicopterOnTop) {
    Machine m;
    StartPlay(260, 240);
    Wall(330, 230, 345, 240);  // rock inside the disc round (316, 216)
    Wall(316, 258, 316, 258);  // and just outside it
    G.Rocket = Projectile{300, 207, 1, 0};
    Place(2, 1, 300, 200);
    std::vector<Frame>& frames = WatchExplosion(m, 316, 216, 40);
    CheckEnemyHits();
    m.host.onDelay = nullptr;
    ExpectExplosion(frames, {1000, 1000});
    EXPECT_EQ(ToneSequence(m.host), (std::vector<uint16_t>{0, 1000, 0}));
    EXPECT_EQ(Pixel(338, 235), 7);
    EXPECT_EQ(Pixel(316, 258), Rock);
    EXPECT_EQ(Pixel(300, 245), HeliRightColour);
    EXPECT_EQ(GetColor(), 7);
    EXPECT_EQ(GetFillColor(), 7);
}

}  // namespace
