// The rules that keep a level fair to someone who plays it for the first
// time. The builder checks every level against them and refuses to build
// one that breaks a rule; what the checks find also makes the difficulty
// table of the docs.
//
// - Fair entries: at whatever height the helicopter can leave a screen
//   with a few pixels of room, it flies at least FreeFlightOnEntry pixels
//   straight on into the next screen before it must climb, sink or dig
//   (its whole crash frame free). The start of screen 1 counts as an entry.
// - Digging that works: every dig block opens with exactly the number of
//   shots its source states, played as the game plays them (the rocket's
//   groove and its explosion, the bomb's fall and its crater), into an
//   opening a person gets through: PersonMargin rows of room above and
//   below, and the same to the sides next to the bricks.
// - A level that `teaches`: no enemy on its first screen, at most one on
//   any other, each starting at least TeachingEnemyDistance from where the
//   helicopter comes in, with a place before it roomy enough to rise, sink
//   and line up a rocket with it.
// - Every enemy starts clear of the rock.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "level_check.h"
#include "level_source.h"

constexpr int FreeFlightOnEntry = 100;
// The room from the rock, above and below, that counts a height at the
// right edge as one a player leaves a screen at.
constexpr int LeavingRoom = 3;
constexpr int TeachingEnemyDistance = 250;
// Before a beginner's enemy: a place at least this far ahead of it...
constexpr int LineUpDistance = 100;
// ...from which the helicopter can rise and sink this much around the
// heights at which its rocket meets the enemy.
constexpr int LineUpRoom = 10;

struct ScreenFacts {
    int bats = 0;     // enemies of the first kind
    int gunners = 0;  // of the second kind, the ones that fire
    int narrowest = 0;  // free rows around the helicopter where its way is narrowest
    int rocketWalls = 0, rockets = 0;  // dig blocks for the rocket, shots to open them
    int bombFloors = 0, bombs = 0;
    bool climb = false;  // the way on needs the climb charge
    std::vector<uint8_t> dug;  // the screen as the checker left it, its shots played
};

struct LevelFacts {
    std::vector<std::string> faults;  // empty: the level keeps every rule
    std::array<ScreenFacts, 5> screens;
};

// Checks the level `number` (for the messages) with its source and its
// screens as the game shows them. Draws on the builder's canvas.
LevelFacts CheckLevelRules(int number, const LevelSource& source, const std::array<SearchScreen, 5>& screens);

// The difficulty table of all five levels, in Markdown, from their facts
// and names ("Russian | English").
std::string DifficultyTable(const std::array<LevelFacts, 5>& levels, const std::vector<std::string>& names);
