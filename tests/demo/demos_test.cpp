// Every golden demo replayed on its data set gives the state dump checked in
// beside it, tick by tick: with every picture read from its file each time
// it is drawn, and with the small ones kept in memory from their first
// reading.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "dos/file_version.h"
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
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "small pictures kept" : "every picture read");
        // Kept once the files are 10 ms old (the file system here stamps to
        // the nanosecond), or never.
        SetSettleNanosForTesting(kept ? 10'000'000 : INT64_MAX);
        const uint64_t foundBefore = KeptPicturesFound();
        const DumpedRun replayed = ReplayGolden(golden, demo, [&] {
            if (kept) std::this_thread::sleep_for(std::chrono::milliseconds(15));
        });
        EXPECT_EQ(replayed.failure, "");
        const std::string difference = CompareDumps(golden.name, expected, replayed.dump);
        if (!difference.empty()) ADD_FAILURE() << difference;
        EXPECT_EQ(KeptPicturesFound() > foundBefore, kept);
    }
    SetSettleNanosForTesting(-1);
}

INSTANTIATE_TEST_SUITE_P(Demos, GoldenDemoReplay, testing::ValuesIn(GoldenDemos()),
                         [](const testing::TestParamInfo<GoldenDemo>& info) { return std::string(info.param.name); });

}  // namespace
