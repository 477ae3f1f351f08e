// Every golden demo replayed on its data set gives the state dump checked in
// beside it, tick by tick: with every picture read from its file each time
// it is drawn, and with the small ones kept in memory from their first
// reading, watched or looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "dos/file_version.h"
#include "dos/file_watch.h"
#include "dos/picture_cache.h"
#include "golden.h"

namespace {

class GoldenDemoReplay : public testing::TestWithParam<GoldenDemo> {};

TEST_P(GoldenDemoReplay, GivesTheCheckedInDump) {
    const GoldenDemo& golden = GetParam();
    const std::string base = std::string(ROTORCAVE_DEMO_DIR) + "/" + golden.name;
    Demo demo;
    ASSERT_EQ(ReadDemoFile(base + ".demo", demo), "");
    const std::string expected = ReadTextFile(base + ".dump");
    ASSERT_FALSE(expected.empty()) << base << ".dump is missing";
    const struct Way {
        const char* what;
        bool watched;
        int64_t settleNanos;  // kept by version once this old (the file
                              // system here stamps to the nanosecond)
    } ways[] = {
        {"every picture read", false, INT64_MAX},
        {"small pictures kept, looked at", false, 10'000'000},
        {"small pictures kept, watched", true, INT64_MAX},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const bool kept = way.watched || way.settleNanos != INT64_MAX;
        SetFileWatchingForTesting(way.watched);
        SetSettleNanosForTesting(way.settleNanos);
        const uint64_t foundBefore = KeptPicturesFound();
        const DumpedRun replayed = ReplayGolden(golden, demo, [&] {
            if (!way.watched && kept) std::this_thread::sleep_for(std::chrono::milliseconds(15));
        });
        EXPECT_EQ(replayed.failure, "");
        const std::string difference = CompareDumps(golden.name, expected, replayed.dump);
        if (!difference.empty()) ADD_FAILURE() << difference;
        EXPECT_EQ(KeptPicturesFound() > foundBefore, kept);
    }
    SetFileWatchingForTesting(true);
    SetSettleNanosForTesting(-1);
}

INSTANTIATE_TEST_SUITE_P(Demos, GoldenDemoReplay, testing::ValuesIn(GoldenDemos()),
                         [](const testing::TestParamInfo<GoldenDemo>& info) { return std::string(info.param.name); });

}  // namespace
