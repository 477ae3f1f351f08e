#include "level_rules.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "canvas.h"
#include "dos/graph.h"
#include "dos/platform.h"

using namespace search_grid;

namespace {

struct Checking {
    int level;
    std::vector<std::string>& faults;
    void Fault(int screen, const std::string& what) const {
        faults.push_back("level " + std::to_string(level) + " screen " + std::to_string(screen) + ": " + what);
    }
};

// "203-214, 230" for the rows 203 to 214 and 230.
std::string Ranges(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size();) {
        size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(values[i]) + (j > i ? "-" + std::to_string(values[j]) : "");
        i = j + 1;
    }
    return text;
}

// --- Fair entries -----------------------------------------------------------

// The heights at which the helicopter leaves a screen with room from the rock.
std::vector<int> LeavingHeights(const SearchScreen& screen, const std::vector<int>& exits) {
    std::vector<int> heights;
    for (int y : exits) {
        if (HeliHasRoom(screen.shown, ExitX, y, LeavingRoom)) heights.push_back(y);
    }
    return heights;
}

void CheckEntries(const Checking& check, int screen, const SearchScreen& shown, const std::vector<int>& heights) {
    std::vector<int> blocked;
    for (int y : heights) {
        for (int x = EntryX; x <= EntryX + FreeFlightOnEntry; x += Step) {
            if (!HeliFrameFree(shown.shown, x, y)) {
                blocked.push_back(y);
                break;
            }
        }
    }
    if (blocked.empty()) return;
    check.Fault(screen, "coming in at height " + Ranges(blocked) + ", the helicopter meets rock before it has flown " +
                            std::to_string(FreeFlightOnEntry) + " px straight on");
}

// --- Digging, played shot by shot on the canvas ------------------------------

struct Shot {
    int x, y;
    int kind;  // 0 a rocket to the right, 1 to the left, 2 a bomb
};

void LoadCanvas(const std::vector<uint8_t>& shown) {
    OpenCanvas(7);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != 7) PutPixel(int16_t(i % Width), int16_t(i / Width), shown[i]);
    }
}

std::vector<uint8_t> CanvasNow() { return {ScreenPixels(), ScreenPixels() + Width * Height}; }

void RestoreCanvas(const std::vector<uint8_t>& to) {
    const uint8_t* now = ScreenPixels();
    for (size_t i = 0; i < to.size(); ++i) {
        if (now[i] != to[i]) PutPixel(int16_t(i % Width), int16_t(i / Width), to[i]);
    }
}

// What a shot leaves on the screen, drawn as the game draws it: the
// rocket erases its box at every step and explodes in front of the first
// pixel that is not free on its middle row; the bomb erases its disc as it
// falls and makes its crater below the first such pixel under it. Every
// explosion's last frame is a disc of free space.
void PlayShot(const Shot& shot) {
    SetColor(7);
    SetFillStyle(SolidFill, 7);
    if (shot.kind == 2) {
        int16_t x = int16_t(shot.x + 25), y = int16_t(shot.y + 37);
        while (y < Height) {
            for (int step = 0; step < 2; ++step) {
                FillEllipse(x, y, 5, 5);
                y = int16_t(y + 2);
            }
            if (GetPixel(x, int16_t(y + 7)) != 7) break;
        }
        FillEllipse(x, int16_t(y + 3), 20, 20);
        return;
    }
    const int dx = shot.kind == 0 ? 2 : -2;
    int16_t x = int16_t(shot.kind == 0 ? shot.x + 52 : shot.x - 20), y = int16_t(shot.y + 15);
    for (;;) {
        for (int step = 0; step < 2; ++step) {
            Bar(x, y, int16_t(x + 18), int16_t(y + 6));
            x = int16_t(x + dx);
        }
        const int16_t probe = shot.kind == 0 ? int16_t(x + 19) : int16_t(x - 1);
        if (GetPixel(probe, int16_t(y + 3)) != 7) {
            Bar(x, y, int16_t(x + 18), int16_t(y + 6));
            FillEllipse(shot.kind == 0 ? int16_t(x + 18) : x, int16_t(y + 3), 10, 10);
            return;
        }
        if (x > 660 || x < -20) return;
    }
}

// The column of the first pixel that is not free going from (x, y) by dx.
int FirstSolidColumn(const std::vector<uint8_t>& shown, int x, int y, int dx) {
    for (; x >= 0 && x < Width; x += dx) {
        if (shown[size_t(y) * Width + x] != 7) return x;
    }
    return x;
}

// The shots a person can take at block `label` from the places reached:
// one a row for rockets each way, from the place nearest the bricks whose
// rocket still meets them at its first probe (one launched closer cuts its
// box into them and flies on), and one a column for bombs.
std::vector<Shot> ShotsAt(const SearchScreen& screen, const std::vector<uint8_t>& shown, const ReachedPlaces& reached,
                          int label, DigWeapon weapon) {
    std::map<std::pair<int, int>, Shot> best;
    for (int x = EntryX; x <= ExitX; x += Step) {
        for (int y : reached.RowsAt(x)) {
            if (weapon == DigWeapon::Bomb) {
                if (FirstSolidLabel(screen, shown, x + 25, y + 33, 0, 1) == label) best.emplace(std::pair{2, x}, Shot{x, y, 2});
                continue;
            }
            const int row = y + 18;
            if (row >= Height) continue;
            if (FirstSolidLabel(screen, shown, x + 53, row, 1, 0) == label && x + 75 <= FirstSolidColumn(shown, x + 53, row, 1)) {
                best[{0, y}] = Shot{x, y, 0};
            }
            if (FirstSolidLabel(screen, shown, x - 3, row, -1, 0) == label && x - 25 >= FirstSolidColumn(shown, x - 3, row, -1)) {
                best.emplace(std::pair{1, y}, Shot{x, y, 1});
            }
        }
    }
    std::vector<Shot> shots;
    for (const auto& [key, shot] : best) shots.push_back(shot);
    return shots;
}

// How far the opening has come: the longest run of rows (a wall) or of
// columns (a floor) through which the box is wholly free.
int OpeningRun(const std::vector<uint8_t>& shown, const std::array<int, 4>& box, DigWeapon weapon) {
    auto free = [&](int x, int y) { return shown[size_t(y) * Width + x] == 7; };
    const bool rows = weapon == DigWeapon::Rocket;
    int best = 0, run = 0;
    for (int a = rows ? box[1] : box[0]; a <= (rows ? box[3] : box[2]); ++a) {
        bool open = true;
        for (int b = rows ? box[0] : box[1]; b <= (rows ? box[2] : box[3]) && open; ++b) open = rows ? free(b, a) : free(a, b);
        run = open ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

int FreedBricks(const SearchScreen& screen, const std::vector<uint8_t>& shown, int label) {
    int freed = 0;
    for (size_t i = 0; i < shown.size(); ++i) freed += screen.digLabel[i] == label && shown[i] == 7;
    return freed;
}

// The shot that widens the opening most; among equals the one that frees
// the most bricks, then the one nearest the middle of the shots there are.
Shot BestShot(const SearchScreen& screen, const std::vector<Shot>& shots, int label, const std::array<int, 4>& box,
              DigWeapon weapon) {
    std::vector<int> places;
    for (const Shot& s : shots) places.push_back(weapon == DigWeapon::Bomb ? s.x : s.y);
    const int middle = places[places.size() / 2];
    const std::vector<uint8_t> before = CanvasNow();
    std::optional<std::array<int, 3>> bestScore;
    Shot best = shots.front();
    for (const Shot& shot : shots) {
        PlayShot(shot);
        const std::vector<uint8_t> after = CanvasNow();
        const int place = weapon == DigWeapon::Bomb ? shot.x : shot.y;
        const std::array<int, 3> score = {OpeningRun(after, box, weapon), FreedBricks(screen, after, label),
                                          -std::abs(place - middle)};
        if (!bestScore || score > *bestScore) {
            bestScore = score;
            best = shot;
        }
        RestoreCanvas(before);
    }
    return best;
}

const char* WeaponShots(DigWeapon weapon, int n) {
    if (weapon == DigWeapon::Rocket) return n == 1 ? "rocket" : "rockets";
    return n == 1 ? "bomb" : "bombs";
}

struct ScreenProof {
    ReachedPlaces reached;       // where a person gets, once the bricks are shot
    std::vector<uint8_t> shown;  // the screen after the shots
    std::vector<int> exits;
};

// Plays the screen as a careful person would: flies where there is room,
// and where the way is shut shoots the first bricks in reach with their
// weapon until the opening lets the helicopter through.
ScreenProof ProveDigging(const Checking& check, int screenNumber, const ScreenSource& source, const SearchScreen& screen,
                         const std::vector<int>& entries, bool placed, ScreenFacts& facts) {
    const SearchOptions person{.margin = PersonMargin, .sideRoomAtDigs = true};
    const std::vector<std::array<int, 4>> boxes = DigBoxes(screen);
    std::vector<int> stated;
    for (const CaveShape& shape : source.shapes) {
        if (shape.kind == CaveShape::DigRect || shape.kind == CaveShape::DigCircle) stated.push_back(shape.shots);
    }
    std::vector<int> used(boxes.size(), 0);
    std::vector<bool> open(boxes.size(), false);
    bool stuck = false;
    ScreenProof proof;
    proof.shown = screen.shown;
    LoadCanvas(proof.shown);
    for (;;) {
        proof.reached = ExploreScreen(screen, proof.shown, entries, placed, person);
        if (!proof.reached.RowsAt(ExitX).empty()) break;
        std::vector<Shot> shots;
        size_t b = 0;
        for (; b < boxes.size(); ++b) {
            if (open[b]) continue;
            shots = ShotsAt(screen, proof.shown, proof.reached, int(b + 1), screen.digWeapons[b]);
            if (!shots.empty()) break;
        }
        if (shots.empty() || used[b] >= 2 * MaxShotsPerDig) {
            int furthest = EntryX;
            for (int x = EntryX; x <= ExitX; x += Step) {
                if (!proof.reached.RowsAt(x).empty()) furthest = x;
            }
            check.Fault(screenNumber, "no way on for a person with " + std::to_string(PersonMargin) +
                                          " px of room: stuck at x " + std::to_string(furthest) +
                                          " with the bricks in reach shot as far as they go");
            stuck = true;
            break;
        }
        PlayShot(BestShot(screen, shots, int(b + 1), boxes[b], screen.digWeapons[b]));
        proof.shown = CanvasNow();
        ++used[b];
        open[b] = OpeningThrough(proof.shown, boxes[b], screen.digWeapons[b], PersonMargin);
    }
    for (size_t b = 0; b < boxes.size(); ++b) {
        const DigWeapon weapon = screen.digWeapons[b];
        const std::string what = std::string(weapon == DigWeapon::Rocket ? "the rocket's" : "the bomb's") + " bricks at " +
                                 std::to_string(boxes[b][0]) + "," + std::to_string(boxes[b][1]) + " to " +
                                 std::to_string(boxes[b][2]) + "," + std::to_string(boxes[b][3]);
        const int says = b < stated.size() ? stated[b] : 0;
        if (used[b] == 0 && stuck) check.Fault(screenNumber, what + " cannot be shot from where a person gets");
        else if (used[b] == 0) check.Fault(screenNumber, what + " are not in the way: the way on goes round them");
        else if (!open[b]) check.Fault(screenNumber, what + " never open wide enough for a person");
        else if (used[b] != says) {
            check.Fault(screenNumber, what + " open for a person with " + std::to_string(used[b]) + " " +
                                          WeaponShots(weapon, used[b]) + ", the source says shots " + std::to_string(says));
        }
        (weapon == DigWeapon::Rocket ? facts.rocketWalls : facts.bombFloors) += 1;
        (weapon == DigWeapon::Rocket ? facts.rockets : facts.bombs) += used[b];
    }
    proof.exits = proof.reached.RowsAt(ExitX);
    SearchOptions noClimb = person;
    noClimb.climb = false;
    facts.climb = !proof.exits.empty() &&
                  ExploreScreen(screen, proof.shown, entries, placed, noClimb).RowsAt(ExitX).empty();
    return proof;
}

// The free rows around the helicopter where its way is narrowest: at each
// column the rows it can be at, plus its 35-row frame.
int Narrowest(const SearchScreen& screen, const std::vector<uint8_t>& shown, const std::vector<int>& entries, bool placed) {
    ReachedPlaces exact = ExploreScreen(screen, shown, entries, placed, SearchOptions{});
    size_t least = Height;
    for (int x = EntryX; x <= ExitX; x += Step) least = std::min(least, exact.RowsAt(x).size());
    return int(least) + 34;
}

// --- Enemies ----------------------------------------------------------------

void CheckEnemies(const Checking& check, int screenNumber, const ScreenSource& source, const SearchScreen& screen) {
    for (int kind = 1; kind <= 2; ++kind) {
        for (const EnemyStart& e : kind == 1 ? source.enemies1 : source.enemies2) {
            if (!EnemyStartsClear(screen.shown, e.x, e.y)) {
                check.Fault(screenNumber, "enemy" + std::to_string(kind) + " at " + std::to_string(e.x) + "," +
                                              std::to_string(e.y) + " does not start clear of the rock");
            }
        }
    }
}

// A place LineUpDistance or more before the enemy from which the helicopter
// can rise and sink LineUpRoom around every height at which its rocket's
// middle row (the helicopter's y + 18) meets the enemy's rows.
bool RoomToLineUp(const ReachedPlaces& reached, const EnemyStart& e) {
    for (int x = EntryX; x + 50 + LineUpDistance <= e.x; x += Step) {
        const std::vector<int> rows = reached.RowsAt(x);
        bool all = true;
        for (int y = e.y - 17 - LineUpRoom; y <= e.y + 11 + LineUpRoom && all; ++y) {
            all = std::binary_search(rows.begin(), rows.end(), y);
        }
        if (all) return true;
    }
    return false;
}

void CheckTeaching(const Checking& check, int screenNumber, const ScreenSource& source, const std::vector<int>& entryHeights,
                   const ReachedPlaces& reached) {
    std::vector<EnemyStart> all = source.enemies1;
    all.insert(all.end(), source.enemies2.begin(), source.enemies2.end());
    if (screenNumber == 1 && !all.empty()) check.Fault(1, "a first level has no enemy on its first screen");
    if (all.size() > 1) check.Fault(screenNumber, "a first level meets one enemy at a time, not " + std::to_string(all.size()));
    for (const EnemyStart& e : all) {
        const std::string who = "the enemy at " + std::to_string(e.x) + "," + std::to_string(e.y);
        for (int y : entryHeights) {
            const int dx = e.x + 15 - (EntryX + 25), dy = e.y + 15 - (y + 15);
            if (dx * dx + dy * dy < TeachingEnemyDistance * TeachingEnemyDistance) {
                check.Fault(screenNumber, who + " starts less than " + std::to_string(TeachingEnemyDistance) +
                                              " px from the helicopter coming in at height " + std::to_string(y));
                break;
            }
        }
        if (!RoomToLineUp(reached, e)) {
            check.Fault(screenNumber, who + " has no roomy place before it to line up a shot from");
        }
    }
}

}  // namespace

LevelFacts CheckLevelRules(int number, const LevelSource& source, const std::array<SearchScreen, 5>& screens) {
    LevelFacts facts;
    const Checking check{number, facts.faults};
    // The heights the player can leave each screen at, with every brick in
    // reach blown away: the fairest entry is owed to all of them.
    const SearchOutcome ideal = SearchLevel(screens);
    std::vector<int> personEntries = {10};
    for (size_t s = 0; s < 5; ++s) {
        const int screenNumber = int(s) + 1;
        const ScreenSource& screenSource = source.screens[s];
        ScreenFacts& screenFacts = facts.screens[s];
        screenFacts.bats = int(screenSource.enemies1.size());
        screenFacts.gunners = int(screenSource.enemies2.size());
        const std::vector<int> entryHeights =
            s == 0 ? std::vector<int>{10} : LeavingHeights(screens[s - 1], ideal.screens[s - 1].exits);
        CheckEntries(check, screenNumber, screens[s], entryHeights);
        CheckEnemies(check, screenNumber, screenSource, screens[s]);
        if (personEntries.empty()) continue;  // already reported
        ScreenProof proof = ProveDigging(check, screenNumber, screenSource, screens[s], personEntries, s == 0, screenFacts);
        screenFacts.narrowest = Narrowest(screens[s], proof.shown, personEntries, s == 0);
        screenFacts.dug = proof.shown;
        if (source.teaches) CheckTeaching(check, screenNumber, screenSource, entryHeights, proof.reached);
        personEntries = proof.exits;
    }
    return facts;
}
