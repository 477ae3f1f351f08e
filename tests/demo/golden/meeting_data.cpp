// The data sets of the golden demos in which two moving things meet within
// one tick, so that the order of the tick's steps, and of the enemies within
// a step, shows in what happens. Every moving thing's picture reaches the
// edges of its box here.
#include "data_sets.h"

namespace golden {

// Floor under the starting helicopter from screen row 66, and a thin spike
// of rock up from it to row 47 at column 29, six columns left of where the
// bomb falls: one step down puts the spike on the helicopter's lowest probe
// row in the tick in which the bomb lands on the floor, and the spike lies
// inside the bomb's blast.
void BlastTooLateData() {
    EdgeToEdgeData();
    Picture p = FreeScreen();
    Rock(p, 0, 65, 639, 479);
    Rock(p, 29, 46, 29, 64);
    WriteScreen(1, 1, p);
}

// A shooter below the helicopter that comes up level with it in the very
// tick the helicopter leaves the first screen; on the second screen one in
// slot 2 that comes level in the next tick, when the helicopter leaves to
// the left (slot 1 there is walled in far below).
void FireAtTheEdgeData() {
    EdgeToEdgeData();
    WriteScreen(1, 1, FreeScreen(), {}, {{300, 129}});
    Picture second = FreeScreen();
    SideWalls(second, 300, 300);
    WriteScreen(1, 2, second, {}, {{300, 300}, {400, 15}});
}

// A shooter held in place level with the helicopter fires along a row that
// two chasers on their way to the helicopter cross.
void EnemyRocketThroughData() {
    EdgeToEdgeData();
    Picture p = FreeScreen();
    SideWalls(p, 300, 10);
    WriteScreen(1, 1, p, {{200, 10}, {250, 60}}, {{300, 10}});
}

// A shooter held in place by short walls beside its lower half only (it
// steps right and left for ever), level with the row of the helicopter's
// rocket: the helicopter fires, then comes down level with the shooter,
// which fires back just before the rocket reaches it. Its explosion goes
// off over its own rocket, which flies on into the helicopter.
void ShotWhileFiringData() {
    EdgeToEdgeData();
    Picture p = FreeScreen();
    Rock(p, 104, 50, 108, 60);
    Rock(p, 144, 50, 148, 60);
    WriteScreen(1, 1, p, {}, {{110, 25}});
}

// Open space: the helicopter overtakes its own rocket and drops a bomb
// across its path.
void BombThroughRocketData() { EdgeToEdgeData(); }

// Two chasers side by side, their pictures overlapping, and a shooter just
// below them, on their way to the helicopter: each sees the others'
// pictures as rock and wipes part of them, so which of them is moved first
// decides their steps (the chasers' order, and the shooter's between them).
void NeighboursData() {
    EdgeToEdgeData();
    WriteScreen(1, 1, FreeScreen(), {{200, 200}, {220, 200}}, {{215, 225}});
}

// Open screens, where the rockets burst on the screen's edges (what lies
// beyond them reads as rock) and a bomb on its bottom edge; a rocket and a
// bomb in flight across changes of screen; on the second screen, chasers
// that start past its left and top edges.
void ScreenEdgesData() {
    EdgeToEdgeData();
    WriteScreen(1, 2, FreeScreen(), {{-10, 300}, {300, -10}});
}

}  // namespace golden
