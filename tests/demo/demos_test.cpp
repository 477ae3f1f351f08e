// Every golden demo replayed on its data set gives the state dump checked in
// beside it, tick by tick.
#include <gtest/gtest.h>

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
    const DumpedRun replayed = ReplayGolden(golden, demo);
    EXPECT_EQ(replayed.failure, "");
    const std::string difference = CompareDumps(golden.name, expected, replayed.dump);
    if (!difference.empty()) ADD_FAILURE() << difference;
}

INSTANTIATE_TEST_SUITE_P(Demos, GoldenDemoReplay, testing::ValuesIn(GoldenDemos()),
                         [](const testing::TestParamInfo<GoldenDemo>& info) { return std::string(info.param.name); });

}  // namespace
