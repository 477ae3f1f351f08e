// Checks that a level can be played: a search over the helicopter's
// positions through the five screens, with the moves the player has, and
// the enemies' start places.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level_source.h"

// A screen as the game shows it, its weapon icon included.
struct SearchScreen {
    std::vector<uint8_t> shown;         // 640 x 480 colour numbers
    std::vector<uint8_t> digLabel;      // per pixel: 0, or 1 + its dig block
    std::vector<DigWeapon> digWeapons;  // per dig block
    TightStretch tight;                 // where the margin is waived, if anywhere
};

// The room a person needs: a player misjudges a step up or down, and the
// sink pulls the helicopter 4 pixels down when it is left alone.
constexpr int PersonMargin = 6;

struct SearchOptions {
    bool removeDigs = true;  // blow away dig blocks once a weapon can reach them
    bool climb = true;       // the climb charge as one more move
    // Rows above and below the helicopter that must be free as well: every
    // place it flies through could be `margin` pixels higher or lower without
    // a crash. 0 is the exact pilot. Waived where the helicopter's box meets
    // its screen's tight stretch, at the start and where a climb stops (the
    // game puts the helicopter there, the charge stops close under the rock).
    int margin = 0;
};

struct ScreenOutcome {
    int entryRows = 0;             // rows at which the helicopter can come in
    int exitRows = 0;              // rows at which it can leave to the right
    int furthestX = 0;             // how far right it gets
    std::vector<bool> blockReached;  // per dig block: a weapon reached it
};

struct SearchOutcome {
    bool won = false;
    int screensEntered = 0;
    std::array<ScreenOutcome, 5> screens;
    std::string Describe() const;
};

// The crash test of the helicopter at (x, y): every pixel two outside its
// 51 x 31 box is free space (outside the screen is rock).
bool HeliFrameFree(const std::vector<uint8_t>& shown, int x, int y);

// Where a climb from (x, y) ends (its new y), or -1 when the helicopter
// would crash there. The climb rises while the two probes six rows above
// the helicopter are free and wipes its columns clear below it, so only the
// sides and the top of the frame can hold rock at the end.
int ClimbEnd(const std::vector<uint8_t>& shown, int x, int y);

// Whether the helicopter at (x, y) has `margin` rows free above and below:
// the box grown by the margin above and below, and its frame, hold no rock.
bool HeliHasRoom(const std::vector<uint8_t>& shown, int x, int y, int margin);

// From (10, 10) on screen 1, moves of 5 pixels up, down, left and right,
// the 4-pixel sink and (optionally) the climb; leaving screen S at x 585
// enters screen S + 1 at x 10 on the same row; leaving screen 5 there wins.
// A dig block is removed once a reachable position can hit it with its
// weapon (the rocket flies along the helicopter's row + 18, the bomb falls
// down its column + 25, the first solid pixel met must be the block's).
SearchOutcome SearchLevel(const std::array<SearchScreen, 5>& screens, SearchOptions options = {});

// An enemy at (x, y): its 31 x 31 box is free space and none of its eight
// wall probes sees rock.
bool EnemyStartsClear(const std::vector<uint8_t>& shown, int x, int y);
