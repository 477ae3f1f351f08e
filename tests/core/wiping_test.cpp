// Everything that moves wipes the whole of its old picture before it is
// drawn again. The pictures here reach the edges of their boxes (as the
// shipped ones do), so a wipe one column or row short would leave a line of
// the old picture behind, which every probe after it reads as rock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/main_program.h"
#include "dos/image_loader.h"
#include "enemies/enemy_rockets.h"
#include "enemies/pursuit.h"
#include "heli/controls.h"
#include "support/enemy_fixture.h"
#include "weapons/bomb.h"
#include "weapons/climb.h"
#include "weapons/rocket.h"

using namespace play;
using namespace enemies;

namespace {

struct Move {
    std::string name;
    uint16_t colour;                     // what the moving thing is drawn in
    std::function<void()> place;         // puts it on the screen as its last step left it
    std::function<void(Machine&)> step;  // one move
    std::function<Box()> newPlace;       // where its picture may be afterwards
};

constexpr uint16_t BombColour = 4;

// The helicopter stands at (100, 100), far from everything else.
void PutRocket(uint8_t dir) {
    G.Rocket = Projectile{300, 200, dir, 0};
    PutImage(300, 200, dir == 0 ? G.RocketRightSprite : G.RocketLeftSprite, CopyPut);
}

void PutEnemyRocket(uint8_t dir) {
    G.EnemyRockets[1] = Projectile{300, 200, dir, 0};
    PutImage(300, 200, G.EnemyRocketSprite, CopyPut);
}

void PutBomb() {
    G.Bomb = BombRecord{300, 200, 0};
    SetFillStyle(SolidFill, BombColour);
    FillEllipse(300, 200, 5, 5);
    SetFillStyle(SolidFill, 7);
}

// An enemy at (300, 200) with the helicopter off one of its corners: it
// steps one pixel diagonally towards it.
void PutEnemy(int kind, int16_t heliX, int16_t heliY) {
    EraseHeli();
    G.HeliX = heliX;
    G.HeliY = heliY;
    DrawHeli();
    Place(kind, 1, 300, 200);
    LoadImage(300, 200, kind == 1 ? "images\\ene1.stg" : "images\\ene2.stg", true, 7);
}

Box RocketBox(const Projectile& r) { return {r.X, r.Y, r.X + 18, r.Y + 6}; }

void Key(Machine& m, uint8_t key) {
    m.host.Type(key);
    HandleKey();
}

// Each step alone, as the tick calls it.
template <void (*Step)()>
void Alone(Machine&) { Step(); }

std::vector<Move> Moves() {
    const auto rocketBox = [] { return RocketBox(G.Rocket); };
    const auto enemyRocketBox = [] { return RocketBox(G.EnemyRockets[1]); };
    const auto gone = [] { return Nowhere; };
    std::vector<Move> moves = {
        {"rocket flying right", RocketColour, [] { PutRocket(0); }, Alone<MoveRocket>, rocketBox},
        {"rocket flying left", RocketColour, [] { PutRocket(1); }, Alone<MoveRocket>, rocketBox},
        {"rocket set off flying right", RocketColour, [] { PutRocket(0); }, Alone<FireRocket>, gone},
        {"rocket set off flying left", RocketColour, [] { PutRocket(1); }, Alone<FireRocket>, gone},
        // Rock on the probe's row just ahead, nowhere else.
        {"rocket bursting on rock flying right", RocketColour,
         [] {
             PutRocket(0);
             Wall(319, 203, 319, 203);
         },
         Alone<CheckRocketImpact>, gone},
        {"rocket bursting on rock flying left", RocketColour,
         [] {
             PutRocket(1);
             Wall(299, 203, 299, 203);
         },
         Alone<CheckRocketImpact>, gone},
        {"bomb falling", BombColour, PutBomb, Alone<MoveBomb>,
         [] { return Box{G.Bomb.X - 5, G.Bomb.Y - 5, G.Bomb.X + 5, G.Bomb.Y + 5}; }},
        {"bomb set off", BombColour, PutBomb,
         [](Machine& m) {
             G.Weapon = 2;
             Key(m, ' ');
         },
         gone},
        {"enemy rocket flying right", EnemyRocketColour, [] { PutEnemyRocket(0); }, Alone<MoveEnemyRockets>,
         enemyRocketBox},
        {"enemy rocket flying left", EnemyRocketColour, [] { PutEnemyRocket(1); }, Alone<MoveEnemyRockets>,
         enemyRocketBox},
    };
    struct Corner {
        const char* name;
        int16_t heliX, heliY;
    };
    for (int kind = 1; kind <= 2; ++kind) {
        for (Corner c : {Corner{"up and left", 100, 100}, Corner{"up and right", 500, 100},
                         Corner{"down and left", 100, 400}, Corner{"down and right", 500, 400}}) {
            moves.push_back({"enemy of kind " + std::to_string(kind) + " going " + c.name, KindColour(kind),
                             [kind, c] { PutEnemy(kind, c.heliX, c.heliY); }, Alone<MoveEnemies>,
                             [kind] {
                                 const Enemy& e = Slot(kind, 1);
                                 return Box{e.X, e.Y, e.X + 30, e.Y + 30};
                             }});
        }
    }
    const auto heliBox = [] { return Box{G.HeliX, G.HeliY, G.HeliX + 50, G.HeliY + 30}; };
    for (uint8_t facing : {0, 1}) {
        const std::string facingName = facing == 0 ? " facing right" : " facing left";
        const uint16_t colour = facing == 0 ? HeliRightColour : HeliLeftColour;
        const auto turn = [facing] {
            G.HeliFacing = facing;
            DrawHeli();
        };
        for (auto [name, key] : {std::pair{"up", 'H'}, {"down", 'P'}, {"right", 'M'}, {"left", 'K'}}) {
            const char k = key;
            moves.push_back({"helicopter" + facingName + " going " + name, colour, turn,
                             [k](Machine& m) { Key(m, uint8_t(k)); }, heliBox});
        }
        moves.push_back({"helicopter" + facingName + " sinking", colour, turn,
                         [](Machine&) {
                             G.DriftCounter = 100;
                             Drift();
                         },
                         heliBox});
        moves.push_back({"helicopter" + facingName + " climbing", colour, turn, Alone<Climb>, heliBox});
    }
    return moves;
}

TEST(Wiping, EveryMoveLeavesNothingOfTheOldPicture) {
    const std::vector<Move> moves = Moves();
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        Machine m;
        m.host.SetIdleLimitMicros(0);
        WriteIcons();
        WriteGamePicture("images\\ene1.stg", DiscEnemy(ChaserColour));
        WriteGamePicture("images\\ene2.stg", DiscEnemy(ShooterColour));
        StartPlay(100, 100);
        Wall(100, 74, 150, 74, 1);  // a ceiling for the climb, 26 rows above
        move.place();
        ASSERT_GT(StrayPixels(move.colour, Nowhere), 0) << "nothing drawn to wipe";
        move.step(m);
        EXPECT_EQ(StrayPixels(move.colour, move.newPlace()), 0);
    }
}

}  // namespace
