/*
 * Finds where the helicopter can fly by flooding a grid of positions, 5 pixels apart across and
 * one row apart down. SearchLevel explores a screen, clears the dig blocks that the reached places
 * can hit and explores again until nothing more opens; the rows reached at the exit become the
 * next screen's entries. Colour 7 is free space and everything else, the outside included, counts
 * as rock. RockCount holds sums for one state of the screen, so it has to be built again once
 * pixels change.
 */
#include "level_check.h"

#include <deque>
#include <optional>

using namespace search_grid;

namespace {

// Not a multiple of Step, so sinking leads to rows between those that the 5-pixel moves reach.
// That is why places are kept for every row but only for every fifth column.
constexpr int Sink = 4;
constexpr int Columns = (ExitX - EntryX) / Step + 1;

// Outside the screen the answer is 0, which is not the free colour, so callers may probe past the
// edges.
uint8_t At(const std::vector<uint8_t>& shown, int x, int y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    return shown[size_t(y) * Width + x];
}

bool Free(const std::vector<uint8_t>& shown, int x, int y) { return At(shown, x, y) == 7; }

// Rock pixels in any rectangle in constant time: sums over the rectangles
// from the top-left corner.
class RockCount {
public:
    // Entry (x, y) counts the rock above and to the left of pixel (x, y), without its own row and
    // column. The extra first row and column stay 0, so the sums need no special case at the
    // edges.
    explicit RockCount(const std::vector<uint8_t>& shown) : sums_(size_t(Width + 1) * (Height + 1), 0) {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                Sum(x + 1, y + 1) = Sum(x, y + 1) + Sum(x + 1, y) - Sum(x, y) + (Free(shown, x, y) ? 0 : 1);
            }
        }
    }
    // Outside the screen is rock.
    bool Clear(int x1, int y1, int x2, int y2) const {
        if (x1 < 0 || y1 < 0 || x2 >= Width || y2 >= Height) return false;
        return Sum(x2 + 1, y2 + 1) - Sum(x1, y2 + 1) - Sum(x2 + 1, y1) + Sum(x1, y1) == 0;
    }

private:
    int Sum(int x, int y) const { return sums_[size_t(y) * (Width + 1) + size_t(x)]; }
    int& Sum(int x, int y) { return sums_[size_t(y) * (Width + 1) + size_t(x)]; }
    std::vector<int> sums_;
};

// The box grown by `margin` above and below, and the columns beside it;
// with `side`, the frame grown by `margin` on all four sides.
bool RoomAround(const RockCount& rock, int x, int y, int margin, bool side = false) {
    if (side) return rock.Clear(x - 2 - margin, y - 2 - margin, x + 52 + margin, y + 32 + margin);
    // Three separate rectangles, because the crash test reads neither the corners of the frame nor
    // the columns x - 1 and x + 51. One large rectangle would refuse places for rock there.
    return rock.Clear(x, y - margin - 2, x + 50, y + 32 + margin) && rock.Clear(x - 2, y - margin, x - 2, y + 30 + margin) &&
           rock.Clear(x + 52, y - margin, x + 52, y + 30 + margin);
}

// Needs x on the grid from EntryX to ExitX and y on the screen; an x between two columns would
// share the slot of the one to its left.
size_t PlaceIndex(int x, int y) { return size_t((x - EntryX) / Step) * Height + size_t(y); }

}  // namespace

ReachedPlaces::ReachedPlaces() : seen_(size_t(Columns) * Height, false) {}

// True only the first time a place is marked, which lets the search queue each place once.
bool ReachedPlaces::Mark(int x, int y) {
    size_t i = PlaceIndex(x, y);
    if (seen_[i]) return false;
    seen_[i] = true;
    return true;
}

bool ReachedPlaces::Seen(int x, int y) const { return seen_[PlaceIndex(x, y)]; }

// The rows come out in ascending order; the binary search in the level rules depends on that.
std::vector<int> ReachedPlaces::RowsAt(int x) const {
    std::vector<int> rows;
    for (int y = 0; y < Height; ++y) {
        if (Seen(x, y)) rows.push_back(y);
    }
    return rows;
}

bool OpeningThrough(const std::vector<uint8_t>& shown, const std::array<int, 4>& box, DigWeapon weapon, int margin) {
    // The places next to the bricks, as the search with side room sees them.
    const int reach = margin + 2;
    auto nearX = [&](int x) { return x - reach <= box[2] && x + 50 + reach >= box[0]; };
    auto nearY = [&](int y) { return y - reach <= box[3] && y + 30 + reach >= box[1]; };
    const RockCount rock(shown);
    if (weapon == DigWeapon::Rocket) {
        for (int y = 0; y < Height; ++y) {
            // Only rows that bring the grown frame up to the bricks count, or a free passage well
            // above or below them would pass for the opening.
            bool through = nearY(y);
            for (int x = EntryX; x <= ExitX && through; x += Step) {
                if (nearX(x)) through = RoomAround(rock, x, y, margin, true);
            }
            if (through) return true;
        }
        return false;
    }
    for (int x = EntryX; x <= ExitX; x += Step) {
        bool through = nearX(x);
        // A bomb's hole needs one column that stays clear at every row near the bricks, since no
        // sideways step is allowed on the way down.
        for (int y = 0; y < Height && through; ++y) {
            if (nearY(y)) through = RoomAround(rock, x, y, margin, true);
        }
        if (through) return true;
    }
    return false;
}

std::vector<std::array<int, 4>> DigBoxes(const SearchScreen& screen) {
    // Each box starts inside out, so the first pixel found sets all four sides. A block without
    // pixels keeps that impossible box.
    std::vector<std::array<int, 4>> boxes(screen.digWeapons.size(), {Width, Height, -1, -1});
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            uint8_t label = screen.digLabel[size_t(y) * Width + x];
            if (label == 0 || label > boxes.size()) continue;
            std::array<int, 4>& b = boxes[label - 1];
            b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        }
    }
    return boxes;
}

// Sums up the whole screen on every call; a search over many places should keep one RockCount, as
// ExploreScreen does.
bool HeliHasRoom(const std::vector<uint8_t>& shown, int x, int y, int margin) {
    return HeliFrameFree(shown, x, y) && RoomAround(RockCount(shown), x, y, margin);
}

int ClimbEnd(const std::vector<uint8_t>& shown, int x, int y) {
    int top = y;
    // Rises at least one row, even with the probes blocked at the start. With rock at row 100 over
    // a probe, it stops at y 106. The top of the screen ends the loop too, as rows above it count
    // as rock.
    do {
        --top;
    } while (Free(shown, x + 15, top - 6) && Free(shown, x + 35, top - 6));
    for (int row = top; row <= top + 30; ++row) {
        if (!Free(shown, x - 2, row) || !Free(shown, x + 52, row)) return -1;
    }
    for (int column = x; column <= x + 50; ++column) {
        if (!Free(shown, column, top - 2)) return -1;
    }
    return top;
}

ReachedPlaces ExploreScreen(const SearchScreen& screen, const std::vector<uint8_t>& shown, const std::vector<int>& entries,
                            bool placed, const SearchOptions& options) {
    ReachedPlaces visited;
    std::deque<std::pair<int, int>> queue;
    std::optional<RockCount> rock;
    // With margin 0 there are no sums, and `room` then accepts every place that passes the crash
    // test.
    if (options.margin > 0) rock.emplace(shown);
    std::vector<std::array<int, 4>> digs;
    if (options.sideRoomAtDigs) digs = DigBoxes(screen);
    auto nearDig = [&](int x, int y) {
        const int reach = options.margin + 2;
        for (const auto& b : digs) {
            if (x - reach <= b[2] && x + 50 + reach >= b[0] && y - reach <= b[3] && y + 30 + reach >= b[1]) return true;
        }
        return false;
    };
    auto room = [&](int x, int y) {
        if (!rock || screen.tight.Covers(x, x + 50)) return true;
        return RoomAround(*rock, x, y, options.margin, nearDig(x, y));
    };
    // The start and a climb's stop are the game's doing, not the player's:
    // the exact frame is enough there.
    auto visit = [&](int x, int y, bool placedThere = false) {
        if (x < EntryX || x > ExitX || y < 0 || y >= Height) return;
        // Mark must come last: a place refused for lack of room has to stay unmarked, because a
        // climb may still stop there, where the exact frame is enough.
        if (!HeliFrameFree(shown, x, y) || (!placedThere && !room(x, y)) || !visited.Mark(x, y)) return;
        if (x != ExitX) queue.emplace_back(x, y);  // at the exit the next screen comes at once
    };
    for (int y : entries) visit(EntryX, y, placed);
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        visit(x + Step, y);
        visit(x - Step, y);
        visit(x, y - Step);
        visit(x, y + Step);
        visit(x, y + Sink);
        if (options.climb) {
            int top = ClimbEnd(shown, x, y);
            if (top >= 0) visit(x, top, true);
        }
    }
    return visited;
}

// At least one of dx and dy must not be 0, or a free start pixel would keep the loop going for
// ever.
int FirstSolidLabel(const SearchScreen& screen, const std::vector<uint8_t>& shown, int x, int y, int dx, int dy) {
    for (; x >= 0 && y >= 0 && x < Width && y < Height; x += dx, y += dy) {
        if (!Free(shown, x, y)) return screen.digLabel[size_t(y) * Width + x];
    }
    return 0;
}

namespace {

// Whether a position of `visited` can hit dig block `label` with its weapon.
bool BlockInReach(const SearchScreen& screen, const std::vector<uint8_t>& shown, const ReachedPlaces& visited, int label) {
    DigWeapon weapon = screen.digWeapons[size_t(label - 1)];
    // Stops short of ExitX, since the helicopter has left the screen there and can no longer shoot
    // at it.
    for (int x = EntryX; x < ExitX; x += Step) {
        for (int y = 0; y < Height; ++y) {
            if (!visited.Seen(x, y)) continue;
            if (weapon == DigWeapon::Rocket) {
                // The shots start one pixel beyond the frame that the crash test has found free: x
                // + 53 past x + 52, x - 3 past x - 2, and y + 33 past y + 32.
                if (FirstSolidLabel(screen, shown, x + 53, y + 18, 1, 0) == label) return true;
                if (FirstSolidLabel(screen, shown, x - 3, y + 18, -1, 0) == label) return true;
            } else if (FirstSolidLabel(screen, shown, x + 25, y + 33, 0, 1) == label) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool HeliFrameFree(const std::vector<uint8_t>& shown, int x, int y) {
    for (int row = y; row <= y + 30; ++row) {
        if (!Free(shown, x - 2, row) || !Free(shown, x + 52, row)) return false;
    }
    for (int column = x; column <= x + 50; ++column) {
        if (!Free(shown, column, y - 2) || !Free(shown, column, y + 32)) return false;
    }
    return true;
}

SearchOutcome SearchLevel(const std::array<SearchScreen, 5>& screens, SearchOptions options) {
    SearchOutcome outcome;
    std::vector<int> entries = {10};
    for (size_t s = 0; s < screens.size() && !entries.empty(); ++s) {
        const SearchScreen& screen = screens[s];
        ScreenOutcome& result = outcome.screens[s];
        outcome.screensEntered = int(s) + 1;
        result.entryRows = int(entries.size());
        result.blockReached.assign(screen.digWeapons.size(), false);
        std::vector<uint8_t> shown = screen.shown;
        ReachedPlaces visited;
        // Each further round needs a newly reached block, so the loop ends after at most one round
        // more than there are blocks.
        for (;;) {
            visited = ExploreScreen(screen, shown, entries, s == 0, options);
            if (!options.removeDigs) break;
            bool blasted = false;
            for (size_t b = 0; b < result.blockReached.size(); ++b) {
                // `shown` changes during this pass, so a block cleared a moment ago no longer
                // shields the ones behind it.
                if (result.blockReached[b] || !BlockInReach(screen, shown, visited, int(b + 1))) continue;
                result.blockReached[b] = true;
                blasted = true;
                // The whole block goes at once, however many shots it would take in play. The
                // labels stay, but free pixels are passed over before their label is read.
                for (size_t i = 0; i < shown.size(); ++i) {
                    if (screen.digLabel[i] == b + 1) shown[i] = 7;
                }
            }
            if (!blasted) break;
        }
        // Columns run left to right, so the last one with a reached row wins; with none reached it
        // stays 0.
        for (int x = EntryX; x <= ExitX; x += Step) {
            if (!visited.RowsAt(x).empty()) result.furthestX = x;
        }
        entries = visited.RowsAt(ExitX);
        result.exits = entries;
        result.exitRows = int(entries.size());
    }
    outcome.won = outcome.screensEntered == 5 && outcome.screens[4].exitRows > 0;
    return outcome;
}

// Lists only the screens entered, so the last one named is where a level that is not passable
// stops.
std::string SearchOutcome::Describe() const {
    std::string text = won ? "passable" : "NOT passable";
    for (int s = 0; s < screensEntered; ++s) {
        const ScreenOutcome& r = screens[size_t(s)];
        text += "; screen " + std::to_string(s + 1) + ": " + std::to_string(r.entryRows) + " entry rows, " +
                std::to_string(r.exitRows) + " exit rows, furthest x " + std::to_string(r.furthestX);
        for (size_t b = 0; b < r.blockReached.size(); ++b) {
            text += ", dig " + std::to_string(b + 1) + (r.blockReached[b] ? " reached" : " NOT reached");
        }
    }
    return text;
}

bool EnemyStartsClear(const std::vector<uint8_t>& shown, int x, int y) {
    for (int row = y; row <= y + 30; ++row) {
        for (int column = x; column <= x + 30; ++column) {
            if (!Free(shown, column, row)) return false;
        }
    }
    // The probes lie 2 pixels outside the box to the left and above, but 4 to the right and below:
    // for x 100 the box ends at 130 and the probes are at 98 and 134.
    const int probes[8][2] = {{x, y - 2},      {x + 30, y - 2}, {x, y + 34},      {x + 30, y + 34},
                              {x - 2, y},      {x - 2, y + 30}, {x + 34, y},      {x + 34, y + 30}};
    for (const auto& p : probes) {
        if (!Free(shown, p[0], p[1])) return false;
    }
    return true;
}
