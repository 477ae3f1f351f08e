// Inputs the fuzzers found trouble with, kept as ordinary tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_state.h"
#include "dos/dos.h"
#include "dos/platform.h"
#include "heli/screen_change.h"
#include "support/test_support.h"

namespace {

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace

// An enemy file with a value that is not a number ends the program with
// run-time error 106 while the file is open. The fuzzer runs thousands of
// programs in one process and ran out of file handles: each power-on must
// close what the last program left open, as DOS closed a program's files
// when it ended.
TEST(FuzzRegressions, FilesLeftOpenByARunTimeErrorAreClosedAtPowerOn) {
    ScratchDir dir;
    WriteGameFile("level1\\1.txt", "2\r\n]\r\n*\r\n\xce\r\n");
    const int before = OpenDescriptors();
    for (int run = 0; run < 50; ++run) {
        HeadlessHost host;
        UsePlatformHost(&host);
        TypeKeyAfterReport(host);
        ClearGameState();
        G.Level = 1;
        G.Screen = 1;
        EXPECT_EQ(RunHeadless(host, LoadScreenEnemies), 106);
        UsePlatformHost(nullptr);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}
