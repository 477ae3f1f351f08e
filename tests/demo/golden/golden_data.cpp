// The data sets and the pilots' scripts of the golden demos. Every data set
// starts from the minimal one (plain pictures, empty screens) and draws its
// own rock, colour 8, on the screens of level 1 (and of other levels where a
// later game needs one).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data_sets.h"
#include "golden.h"
#include "support/test_support.h"

namespace {

using namespace golden;

// Rocket hits on both kinds, held in place by side walls; a rocket into
// rock; one that flies off the right edge; one set off by a second press.
// The enemies are square here: in the tick of each hit the pixel ahead of
// the rocket is already the enemy's, so the hit must be taken before the
// rocket looks for rock.
void RocketData() {
    WriteMinimalDataSet();
    WriteEndPictures();
    Picture p = FreeScreen();
    SideWalls(p, 400, 10);
    SideWalls(p, 400, 100);
    Rock(p, 560, 100, 639, 479);
    WriteScreen(1, 1, p, {{400, 10}}, {{400, 100}});
}

// Bomb hits on both kinds from above, a bomb on the ground, and one set off
// in the air by a second press.
void BombData() {
    BaseData();
    Picture p = FreeScreen();
    SideWalls(p, 20, 202);
    SideWalls(p, 200, 202);
    Rock(p, 300, 400, 639, 479);
    WriteScreen(1, 1, p, {{20, 202}}, {{200, 202}});
}

// A rocket and a bomb in flight together, no enemies: the rocket bursts on
// a wall while the bomb falls, so the fill each flight step leaves for the
// next shows in the rocket's wiped box.
void BothWeaponsData() {
    BaseData();
    Picture p = FreeScreen();
    Rock(p, 300, 0, 320, 479);
    WriteScreen(1, 1, p);
}

// Three climbs: from the open top of the screen, under a ceiling already
// close (the one step every climb takes), and through a floor the charge
// breaks.
void ClimbData() {
    BaseData();
    Picture p = FreeScreen();
    Rock(p, 200, 0, 300, 105);
    Rock(p, 400, 160, 639, 479);
    WriteScreen(1, 1, p);
}

// Chasers steering round rock on their way up and left: a bar above one
// (it goes down), a wall left of the other (it goes right); one walled in
// above and below (down), a shooter walled in left and right (right); and
// the screen's edges, which read as rock: a shooter past the right edge
// (left) and one past the bottom (up).
void SteeringData() {
    BaseData();
    Picture p = FreeScreen();
    Rock(p, 150, 150, 400, 160);
    Rock(p, 40, 200, 70, 400);
    // Walled in above and below: down; left and right: right.
    Rock(p, 480, 300, 540, 302);
    Rock(p, 480, 336, 540, 338);
    Rock(p, 590, 400, 592, 440);
    Rock(p, 626, 400, 628, 440);
    WriteScreen(1, 1, p, {{300, 220}, {100, 300}, {500, 304}}, {{594, 405}, {607, 200}, {300, 450}});
}

// A chaser that reaches the waiting helicopter and rams it; the other
// chaser is moved in the same tick as the next game's.
void RamData() {
    BaseData();
    WriteScreen(1, 1, FreeScreen(), {{100, 100}, {400, 300}});
}

// Both kinds rising from a rocket and stepping aside from a bomb.
void DodgeData() {
    BaseData();
    Picture p = FreeScreen();
    WriteScreen(1, 1, p, {{500, 10}, {20, 300}}, {{200, 300}});
}

// Rockets of the second kind: fired level with the helicopter both ways,
// a groove through rock, retired off both margins, one that hits.
void EnemyRocketData() {
    BaseData();
    Picture p = FreeScreen();
    SideWalls(p, 400, 10);
    SideWalls(p, 560, 43);
    SideWalls(p, 100, 304);
    Rock(p, 200, 0, 260, 60);
    WriteScreen(1, 1, p, {}, {{400, 10}, {560, 43}, {100, 304}});
}

// Five screens, each with its own mark of rock, the third with a chaser.
void ScreenData() {
    BaseData();
    for (int screen = 1; screen <= 5; ++screen) {
        Picture p = FreeScreen();
        Rock(p, 80 * screen, 300, 80 * screen + 40, 479);
        if (screen == 3) WriteScreen(1, screen, p, {{500, 400}});
        else WriteScreen(1, screen, p);
    }
}

// A crash into rock above, one into a wall at the side, one into rock
// below: levels 1, 2 and 3. Level 4 starts on the ground, so its game
// crashes in its own first tick: the side crash before it must have ended
// its scan, or the rows above and below would blow up the new game at once.
void CrashData() {
    BaseData();
    Picture top = FreeScreen(), side = FreeScreen(), bottom = FreeScreen(), ground = FreeScreen();
    Rock(top, 0, 0, 120, 3);
    Rock(side, 150, 0, 170, 479);
    Rock(bottom, 0, 100, 639, 479);
    Rock(ground, 0, 41, 639, 479);  // shown from screen row 42
    WriteScreen(1, 1, top);
    WriteScreen(2, 1, side);
    WriteScreen(3, 1, bottom);
    WriteScreen(4, 1, ground);
}

// Open screens: the helicopter may catch up with its own rocket.
void OpenData() { BaseData(); }

// Level 1 flown through to the victory: rock on the fifth screen where the
// victory's picture goes, so that its grey shows whether it was drawn.
void VictoryData() {
    BaseData();
    Picture p = FreeScreen();
    Rock(p, 240, 190, 400, 290);
    WriteScreen(1, 5, p);
}

}  // namespace

const std::vector<GoldenDemo>& GoldenDemos() {
    static const std::vector<GoldenDemo> demos = {
        {"rocket", "rocket hits on both kinds, into rock, off the edge, a second press", RocketData,
         "E E  f 90.  17d f 100.  f 140.  7u f 160.  f 10. f 20.  x DDDE"},
        {"bomb", "bomb hits on both kinds, on the ground, a second press", BombData,
         "E E  w f 60.  35r f 60.  35r f 100.  f 10. f 20.  x DDDE"},
        {"both_weapons", "a rocket bursting on rock while a bomb falls", BothWeaponsData,
         "E E  f w f 70.  x DDDE"},
        {"climb", "climbs: to the top, the one step under a ceiling, through a floor", ClimbData,
         "E E  e f 3.  21d 40r f 3. f 3.  42r f 5.  x DDDE"},
        {"steering", "enemies going round rock on every side, walled in both ways, the edges", SteeringData,
         "E E  200.  x DDDE"},
        {"ram", "a ram, and the next game going on in the same tick", RamData,
         "E E  !  E E  20.  x DDDE"},
        {"dodge", "rising from a rocket, stepping aside from a bomb", DodgeData,
         "E E  f 40.  w f 30.  33r f 40.  x DDDE"},
        {"enemy_rockets", "enemy rockets both ways, a groove, both margins, a hit", EnemyRocketData,
         "E E  3. 5d !  E E  78d 38r 20u 5u 300.  x DDDE"},
        {"screens", "screen changes right to 5, left from 5 and 4, the side of screen 1", ScreenData,
         "E E  460r 2r l r *l  E E 10.  x DDDE"},
        {"crashes", "crashes at the top, the side and below, one at a game's first tick; each next game played on", CrashData,
         "E E  u !  E D E *r  E DDD E !  E DD E *d  E E 10.  x DDDE"},
        {"own_rocket", "the helicopter catching up with its own rocket", OpenData,
         "E E  f *r  E E  10.  x DDDE"},
        {"victory", "through the five screens to the victory, and the next game", VictoryData,
         "E E  *r  E D E  10.  x DDDE"},
        {"menus", "help and about pages, Esc from the selection, arrows, the sink, Esc and a second game",
         OpenData, "D E S D E S U U E X  E DD E  > 3. < 3. 120.  x  E E 5. x  DDDE"},
        // Two moving things meeting within one tick.
        {"blast_too_late", "rock touched in the tick the bomb's blast would clear it: the crash comes first",
         BlastTooLateData, "E E  w f . d !  E E 10.  x DDDE"},
        {"fire_at_the_edge", "shooters coming level as the helicopter leaves a screen, both ways", FireAtTheEdgeData,
         "E E  115r l 10.  x DDDE"},
        {"enemy_rocket_through", "an enemy rocket through chasers, and chasers steering beside it",
         EnemyRocketThroughData, "E E  90.  x DDDE"},
        {"shot_while_firing", "a shooter hit just after it fired, its explosion over its rocket, which flies on",
         ShotWhileFiringData, "E E  f 3d !  E E 5.  x DDDE"},
        {"bomb_through_rocket", "a bomb falling across the helicopter's own rocket", BombThroughRocketData,
         "E E  6d f 6u 89r w f 20.  x DDDE"},
        {"neighbours", "chasers and shooters side by side, each steering round the others", NeighboursData,
         "E E  30.  x DDDE"},
        {"screen_edges", "rockets at both edges and across a change, a bomb across one to the bottom, enemies past the edges",
         ScreenEdgesData, "E E  18r l f 25.  q 80r f 20.  18r f l f w f r 110.  x DDDE"},
    };
    return demos;
}
