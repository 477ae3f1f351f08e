// Demos on the shipped levels: the level pilot wins each with the recorder
// on, and the replay of that recording gives the dump the recording gave.
// The demos kept under tests/data/demos/ (for players to watch, and for the
// web host) are replayed to their victories while the levels built are the
// ones they were recorded on;
// scripts/record-demos.sh records them again when the levels change (it
// runs this test with ROTORCAVE_RECORD_DEMOS set to the folder to write).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "demo/data_checksum.h"
#include "demo/replay.h"
#include "level_pilot.h"
#include "support/demo_run.h"
#include "support/test_support.h"

namespace {

using namespace level_pilot;

const std::string KeptDemos = std::string(ROTORCAVE_SOURCE_DIR) + "/tests/data/demos";

// The dumps agree, or the first line where they part.
std::string FirstDifference(const std::string& expected, const std::string& replayed) {
    if (expected == replayed) return {};
    size_t at = 0, line = 1;
    while (at < expected.size() && at < replayed.size() && expected[at] == replayed[at]) {
        if (expected[at++] == '\n') ++line;
    }
    const size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return "line " + std::to_string(line) + ":\n  expected " + expected.substr(from, expected.find('\n', from) - from) +
           "\n  replayed " + replayed.substr(from, replayed.find('\n', from) - from);
}

DumpedRun RecordLevel(int levelNumber, const BuiltLevel& level) {
    Pilot pilot(level);
    pilot.exitAfterVictory = true;
    StartFromTheMenu(pilot, levelNumber);
    return RunWithStateDump(pilot, [] { StartDemoRecording(GameDataChecksum(), nullptr); });
}

TEST(ShippedDemos, EachLevelWonIsReplayedExactly) {
    const char* recordInto = std::getenv("ROTORCAVE_RECORD_DEMOS");
    for (int levelNumber = 1; levelNumber <= 5; ++levelNumber) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        const BuiltLevel level = ShippedLevel(levelNumber);
        ScratchDir dir;
        CopyBuiltDataWithoutEnemies(levelNumber);
        const DumpedRun recorded = RecordLevel(levelNumber, level);
        ASSERT_EQ(recorded.failure, "");
        const DumpedRun replayed = ReplayWithStateDump(recorded.recorded);
        ASSERT_EQ(replayed.failure, "");
        EXPECT_EQ(FirstDifference(recorded.dump, replayed.dump), "");
        EXPECT_NE(recorded.dump.find("Ended=victory"), std::string::npos);
        const std::string base = "/level" + std::to_string(levelNumber);
        if (recordInto != nullptr) {
            std::ofstream(recordInto + base + ".demo", std::ios::binary) << DemoText(recorded.recorded);
        }
    }
}

TEST(ShippedDemos, TheKeptDemosStillPlayAsRecorded) {
    for (int levelNumber = 1; levelNumber <= 5; ++levelNumber) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        const std::string base = KeptDemos + "/level" + std::to_string(levelNumber);
        Demo demo;
        ASSERT_EQ(ReadDemoFile(base + ".demo", demo), "");
        ScratchDir dir;
        CopyBuiltDataWithoutEnemies(levelNumber);
        if (!CheckDemoData(demo).empty()) {
            std::printf("level %d changed since its demo was recorded: scripts/record-demos.sh records it again\n",
                        levelNumber);
            continue;
        }
        const DumpedRun replayed = ReplayWithStateDump(demo);
        EXPECT_EQ(replayed.failure, "");
        EXPECT_NE(replayed.dump.find("Ended=victory"), std::string::npos);
    }
}

}  // namespace
