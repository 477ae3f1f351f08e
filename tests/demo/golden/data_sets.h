// What the golden demos' data sets are made of: the minimal data set with
// pictures of its own, screens of free space with rock drawn in, and the
// enemy files. A screen's picture is shown one row lower than it is drawn
// here: its row y is screen row y + 1.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace golden {

using Places = std::vector<std::pair<int, int>>;

constexpr uint8_t RockColour = 8;

Picture FreeScreen();
void Rock(Picture& p, int x1, int y1, int x2, int y2);
// Short walls just left and right of an enemy standing at (x, y), where its
// side probes look and nowhere else: it steps right and left for ever, and
// no dodge and no chase is ever tried.
void SideWalls(Picture& p, int x, int y);
void WriteScreen(int level, int screen, const Picture& p, const Places& chasers = {}, const Places& shooters = {});
// The wreck and the victory's picture with colour 5 (left out when they are
// drawn) and grey (drawn) in them, so that the last picture of a game shows
// how they were drawn.
void WriteEndPictures();
// The minimal data set with those pictures and round enemies.
void BaseData();
// The same with every moving thing's picture reaching the edges of its box
// (as the shipped ones do), so that a wipe one pixel short leaves a trail
// in the dumps' screens.
void EdgeToEdgeData();

// The data sets of the demos where two moving things meet (meeting_data.cpp).
void BlastTooLateData();
void FireAtTheEdgeData();
void EnemyRocketThroughData();
void ShotWhileFiringData();
void BombThroughRocketData();
void NeighboursData();
void ScreenEdgesData();

}  // namespace golden
