// The shipped levels played in the real game, headless, from the main menu
// to the victory: a pilot flies by a search over the screen as it stands,
// blows away the bricks in its way with rockets and bombs, and takes the
// climb charge where that is the way on. The enemies are taken out of the
// levels for this, so that the run follows the rock alone.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/main_program.h"
#include "data_set.h"
#include "dos/platform.h"
#include "host/headless_host.h"
#include "level_check.h"
#include "level_pilot.h"
#include "support/test_support.h"

namespace {

using namespace level_pilot;

struct PlayedRun {
    bool won = false;
    std::string why;
    int shots = 0;
    int climbs = 0;
};

// The built data copied into a scratch directory without enemies, then the
// whole program from its intro: play, the level, and the pilot at the keys.
PlayedRun PlayThrough(int levelNumber) {
    const BuiltLevel level = ShippedLevel(levelNumber);
    ScratchDir dir;
    CopyBuiltDataWithoutEnemies(levelNumber);
    Pilot pilot(level);
    UsePlatformHost(&pilot);
    ClearGameState();
    StartFromTheMenu(pilot, levelNumber);
    PlayedRun run;
    try {
        int code = RunHeadless(pilot, [] { RotorCave(); });
        ADD_FAILURE() << "the program ended with " << code << ": " << pilot.ConsoleOutput();
    } catch (const RunEnded& end) {
        run.won = end.won;
        run.why = end.why;
    }
    run.shots = pilot.shots;
    run.climbs = pilot.climbs;
    UsePlatformHost(nullptr);
    return run;
}

}  // namespace

TEST(PlayThrough, EveryLevelIsWonInTheGameItself) {
    for (int level = 1; level <= 5; ++level) {
        PlayedRun run = PlayThrough(level);
        EXPECT_TRUE(run.won) << "level " << level << ": " << run.why << " after " << run.shots << " shots and " << run.climbs
                             << " climbs";
        if (level <= 2) {
            EXPECT_EQ(run.shots + run.climbs, 0) << "level " << level << " needs no weapon";
        }
        if (level >= 3) {
            EXPECT_GT(run.shots, 0) << "level " << level << " has bricks in the way";
        }
        if (level == 5) {
            EXPECT_GT(run.climbs, 0) << "level 5 goes up the chimney";
        }
    }
}
