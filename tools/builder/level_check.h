// Checks that a level can be played: a search over the helicopter's
// positions through the five screens, with the moves the player has, and
// the enemies' start places.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/graph.h"
#include "level_source.h"

// The search's grid: the screen, and the columns the helicopter stands at,
// from where it comes in to where it leaves to the right (HeliX + 50 > 630),
// a step of the keys apart.
namespace search_grid {
constexpr int Width = ScreenWidth;
constexpr int Height = ScreenHeight;
constexpr int Step = 5;
constexpr int EntryX = 10;
constexpr int ExitX = 585;
}  // namespace search_grid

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
    // Where the helicopter's frame comes within `margin` of a dig block, the
    // same room to the left and right as well: a hole blown through a floor
    // lets a person down only with room to spare on both sides.
    bool sideRoomAtDigs = false;
};

struct ScreenOutcome {
    int entryRows = 0;             // rows at which the helicopter can come in
    int exitRows = 0;              // rows at which it can leave to the right
    std::vector<int> exits;        // those rows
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

// The places the helicopter reaches on one screen (x a multiple of 5 from
// 10 to 585, any row).
class ReachedPlaces {
public:
    ReachedPlaces();
    bool Mark(int x, int y);
    bool Seen(int x, int y) const;
    std::vector<int> RowsAt(int x) const;

private:
    std::vector<bool> seen_;
};

// The search on one screen as it is shown now (`shown`, with whatever has
// been blown away), from the given rows at x 10. `placed`: the game put
// the helicopter there (the start), so the exact frame is enough.
ReachedPlaces ExploreScreen(const SearchScreen& screen, const std::vector<uint8_t>& shown, const std::vector<int>& entries,
                            bool placed, const SearchOptions& options);

// The dig block (1 + its index) of the first solid pixel met going from
// (x, y) by (dx, dy) on `shown`; 0 when that pixel is rock or none is met.
int FirstSolidLabel(const SearchScreen& screen, const std::vector<uint8_t>& shown, int x, int y, int dx, int dy);

// Whether the helicopter, with `margin` rows of room, can pass through
// `box` {x1, y1, x2, y2} on `shown`: level across it (a rocket's wall), or
// straight down through it with the same room to both sides (a bomb's floor).
bool OpeningThrough(const std::vector<uint8_t>& shown, const std::array<int, 4>& box, DigWeapon weapon, int margin);

// The bounding boxes of the screen's dig blocks, {x1, y1, x2, y2} each.
std::vector<std::array<int, 4>> DigBoxes(const SearchScreen& screen);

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
