// The enemies' own behaviour: each live enemy is wiped, moved by the first
// rule that applies, drawn again from its file and checked for ramming the
// helicopter. They see the world only through the screen: every pixel that
// is not colour 7 is rock to them.
#include "enemies/pursuit.h"

#include <cstdint>

#include "core/data_files.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/graph.h"
#include "heli/crash.h"

namespace {

// What tells the two kinds apart here.
struct Kind {
    const char* image;
    int16_t bombDodgeWidth;
};

constexpr Kind Chaser{DataFile::Chaser, 40};
constexpr Kind Shooter{DataFile::Shooter, 30};

constexpr int16_t Radius = 15;      // of the wiping disc, round the centre
constexpr int16_t Box = 30;         // the enemy's box is X..X+30, Y..Y+30
constexpr int16_t NearProbe = 2;    // probes above and left stand this far out
constexpr int16_t FarProbe = 34;    // probes below and right, from X or Y
constexpr int16_t RocketDodge = 10;
constexpr int16_t BombDodge = 5;
constexpr int16_t RamRadius = 70;
// The helicopter's box widened by 20 on every side, from its top-left.
constexpr int16_t RamLeft = -20, RamRight = 70, RamTop = -20, RamBottom = 50;
constexpr int16_t BombDodgeDepth = 40;  // a bomb above this row, from the enemy's top, is dodged

bool Rock(int16_t x, int16_t y) { return GetPixel(x, y) != BackgroundColor; }

void Wipe(const Enemy& e) {
    // The outline takes the drawing colour, which is 7 throughout play.
    SetFillStyle(SolidFill, BackgroundColor);
    FillEllipse(Add16(e.X, Radius), Add16(e.Y, Radius), Radius, Radius);
}

// The rocket's middle row within the enemy's height and its left end short
// of the enemy's right side: the enemy rises, whichever way the rocket flies.
bool RocketComing(const Enemy& e) {
    if (G.Rocket.Idle) return false;
    const int16_t row = Add16(G.Rocket.Y, 3);
    return e.Y < row && row < Add16(e.Y, Box) && G.Rocket.X < Add16(e.X, Box);
}

bool BombComing(const Enemy& e, const Kind& kind) {
    if (G.Bomb.Idle) return false;
    return e.X < G.Bomb.X && G.Bomb.X < Add16(e.X, kind.bombDodgeWidth) &&
           G.Bomb.Y < Add16(e.Y, BombDodgeDepth);
}

// One pixel per axis towards the helicopter's top-left corner; each test
// sees what the one before it left.
void Pursue(Enemy& e) {
    if (e.X > G.HeliX) e.X = Sub16(e.X, 1);
    if (e.X < G.HeliX) e.X = Add16(e.X, 1);
    if (e.Y > G.HeliY) e.Y = Sub16(e.Y, 1);
    if (e.Y < G.HeliY) e.Y = Add16(e.Y, 1);
}

// The first rule that holds moves the enemy; the rest are not tried. Rock
// is looked for first, so an enemy walled in above and below goes down,
// and one walled in left and right goes right. The dodges do not look at
// rock at all.
void Steer(Enemy& e, const Kind& kind) {
    const int16_t x = e.X, y = e.Y;
    if (Rock(x, Sub16(y, NearProbe)) || Rock(Add16(x, Box), Sub16(y, NearProbe))) {
        e.Y = Add16(e.Y, 1);
    } else if (Rock(x, Add16(y, FarProbe)) || Rock(Add16(x, Box), Add16(y, FarProbe))) {
        e.Y = Sub16(e.Y, 1);
    } else if (Rock(Sub16(x, NearProbe), y) || Rock(Sub16(x, NearProbe), Add16(y, Box))) {
        e.X = Add16(e.X, 1);
    } else if (Rock(Add16(x, FarProbe), y) || Rock(Add16(x, FarProbe), Add16(y, Box))) {
        e.X = Sub16(e.X, 1);
    } else if (RocketComing(e)) {
        e.Y = Sub16(e.Y, RocketDodge);
    } else if (BombComing(e, kind)) {
        e.X = Sub16(e.X, BombDodge);
    } else {
        Pursue(e);
    }
}

// The picture is read from its file every time, grey left out.
void Draw(const Enemy& e, const Kind& kind) {
    LoadImageOrFail(e.X, e.Y, kind.image, true, uint8_t(BackgroundColor), Closing::Stop, true);
}

// The enemy's centre strictly inside the widened helicopter box.
bool Rams(const Enemy& e) {
    const int16_t cx = Add16(e.X, Radius), cy = Add16(e.Y, Radius);
    return Add16(G.HeliY, RamTop) < cy && cy < Add16(G.HeliY, RamBottom) &&
           Add16(G.HeliX, RamLeft) < cx && cx < Add16(G.HeliX, RamRight);
}

// A ram ends the game; the player's next game is running when DestroyHeli
// returns, and the caller goes on with the next slot of that game.
void Move(Enemy& e, const Kind& kind) {
    if (!e.Active || e.Dead) return;
    Wipe(e);
    Steer(e, kind);
    Draw(e, kind);
    if (Rams(e)) {
        e.Dead = 1;
        DestroyHeli(RamRadius, GameEnd::Ram);
    }
}

}  // namespace

void MoveEnemies() {
    for (int i = 1; i <= EnemySlots; ++i) {
        Move(G.Enemies1[i], Chaser);
        Move(G.Enemies2[i], Shooter);
    }
}
