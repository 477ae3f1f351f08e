// A level as its designer writes it: five screens, each the outline of its
// rock and where its enemies start. Every coordinate is a screen pixel as
// the player sees it (x to the right, y downwards, 640 x 480).
//
//   theme sandstone            colours and texture of the rock
//   teaches                    a first level: the checker holds its enemies
//                              to the rules for a beginner (level_rules.h)
//   rough 4                    how many pixels the rock outline wanders
//   screen 1
//   ceiling 0,4 120,4 300,60   rock from the top down to this line
//   floor 0,220 639,300        rock from this line down to the bottom
//   rock circle 320 240 30     a boulder; also: rock rect x1 y1 x2 y2
//   free circle 320 240 30     a hollow cut out; also: free rect ...
//   stalactite 200 14 60       hangs from the ceiling: x, half width, length
//   stalagmite 400 14 60       stands on the floor
//   dig rocket rect x1 y1 x2 y2 shots 3   rock that must be blown away
//   dig bomb circle cx cy r shots 2       (rocket or bomb), drawn as loose
//                              bricks; `shots` says how many of that weapon
//                              open it wide enough, and the checker proves it
//   climb 300                  the column where the climb charge leads up
//   tight 300 360              the columns of the level's one tight stretch,
//                              where the helicopter passes with less room
//                              than a person is given elsewhere (at most
//                              once a level, at most 120 columns)
//   enemy1 400 100             an enemy of the first kind at (x, y)
//   enemy2 500 300             an enemy of the second kind, the one that fires
//
// Outline points are joined by smooth curves; within 170 pixels of the
// left edge and 80 of the right the outline keeps exactly to its points, so
// screens that meet there can be matched by hand, and the way in is flat
// where a screen's points at 0 and 170 are at one height.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class DigWeapon { Rocket, Bomb };

struct OutlinePoint {
    int x = 0;
    int y = 0;
};

struct CaveShape {
    enum Kind { RockCircle, RockRect, FreeCircle, FreeRect, Stalactite, Stalagmite, DigCircle, DigRect };
    Kind kind = RockCircle;
    int a = 0, b = 0, c = 0, d = 0;  // circle: cx cy r; rect: x1 y1 x2 y2; spike: x halfwidth length
    DigWeapon weapon = DigWeapon::Rocket;
    int shots = 0;  // dig blocks: how many shots of `weapon` open it
};

// Columns from..to of a screen, or none (from > to).
struct TightStretch {
    int from = 0;
    int to = -1;
    bool Marked() const { return from <= to; }
    bool Covers(int x1, int x2) const { return Marked() && x1 <= to && x2 >= from; }
};

// The most shots a dig block may ask for.
constexpr int MaxShotsPerDig = 8;

// The longest tight stretch a level may have, in columns.
constexpr int MaxTightColumns = 120;

struct EnemyStart {
    int x = 0;
    int y = 0;
};

struct ScreenSource {
    std::vector<OutlinePoint> ceiling;
    std::vector<OutlinePoint> floor;
    std::vector<CaveShape> shapes;
    std::vector<EnemyStart> enemies1;
    std::vector<EnemyStart> enemies2;
    std::vector<int> climbColumns;
    TightStretch tight;
};

struct LevelSource {
    std::string theme = "sandstone";
    int rough = 3;
    bool teaches = false;
    std::array<ScreenSource, 5> screens;
};

// Reads a level description. On a fault, false with the line and the reason.
bool ParseLevelSource(const std::string& text, LevelSource& level, std::string& error);

// The screen enemy file the game reads: the two counts, then x and y of each
// enemy, one number a line, CR LF line ends.
std::string EnemyFileText(const ScreenSource& screen);
