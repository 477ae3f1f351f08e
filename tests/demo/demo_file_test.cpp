// The demo file, recording and replay at the keyboard buffer, the data
// checksum, and the program's demo options from its command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/data_files.h"
#include "core/game_state.h"
#include "core/main_program.h"
#include "demo/data_checksum.h"
#include "demo/play_record.h"
#include "demo/replay.h"
#include "dos/dos.h"
#include "dos/platform.h"
#include "golden.h"
#include "pilot.h"
#include "support/scenario.h"
#include "support/test_support.h"

namespace {

const std::string Header = DemoHeaderLine(0x1234abcd) + "\n";

TEST(DemoFile, ReadsWhatItWrites) {
    Demo demo;
    demo.dataChecksum = 0x00c0ffee;
    demo.events = {{3, false, {0, 80}}, {3, false, {13, 0}}, {40, false, {255, 0}}, {41, true, {0, 0}}};
    demo.endPoll = 41;
    const std::string text = DemoText(demo);
    EXPECT_EQ(text, "rotorcave-demo 1 data 00c0ffee\nkey 3 0 80\nkey 3 13 0\nkey 40 255 0\nquit 41\nend 41\n");
    Demo read;
    ASSERT_EQ(ParseDemo(text, read), "");
    EXPECT_EQ(DemoText(read), text);
    ASSERT_EQ(ParseDemo("rotorcave-demo 1 data 00c0ffee\r\nkey 3 0 80\r\nend 3\r\n", read), "") << "CR LF lines";
}

// Every damaged file is refused with a message that says what is wrong.
TEST(DemoFile, RefusesWhatItCannotPlay) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "is empty"},
        {"MZ\x90\n", "is not a Rotor Cave demo"},
        {"rotorcave-demo 2 data 1234abcd\nend 1\n", "is a demo of format 2; this rotorcave plays format 1"},
        {"rotorcave-demo one data 1234abcd\nend 1\n", "line 1: the format version is not a number"},
        {"rotorcave-demo 0 data 1234abcd\nend 1\n", "line 1: there is no demo format 0"},
        {"rotorcave-demo 123456789012345678901234 data 1234abcd\nend 1\n",
         "is a demo of format 123456789012345678901234; this rotorcave plays format 1"},
        {"rotorcave-demo 1 data 1234ABCD\nend 1\n", "line 1: damaged"},
        {"rotorcave-demo 1 data 12345\nend 1\n", "line 1: damaged"},
        {Header + "key 5 13 0\nend 9", "is truncated: its last line stops short"},
        {Header + "key 5 256 0\nend 9\n", "line 2: damaged"},
        {Header + "key 5 -1 0\nend 9\n", "line 2: damaged"},
        {Header + "key 5 13\nend 9\n", "line 2: damaged"},
        {Header + "key 0 13 0\nend 9\n", "line 2: damaged"},
        {Header + "key  5 13 0\nend 9\n", "line 2: damaged"},
        {Header + "press 5 13 0\nend 9\n", "line 2: damaged"},
        {Header + "key 99999999999999999999 13 0\nend 9\n", "line 2: damaged"},
        {Header + "end 100000001\n", "line 2: its poll 100000001 is past 100000000, longer than any game"},
        {Header + "key 7 13 0\nkey 5 13 0\nend 9\n", "line 3: its poll 5 comes before the line above's"},
        {Header + "key 7 13 0\nend 6\n", "line 3: its poll 6 comes before"},
        {Header + "quit 7\nkey 7 13 0\nend 7\n", "line 3: nothing can follow the window's closing but the end"},
        {Header + "quit 7\nend 8\n", "line 3: the end does not follow the window's closing at once"},
        {Header + "end 7\nkey 8 13 0\n", "line 3: text after the end line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Demo demo;
        const std::string message = ParseDemo(c.text, demo);
        EXPECT_TRUE(message.starts_with(c.message)) << message;
    }
}

TEST(DemoFile, AFileThatCannotBeReadIsNamed) {
    Demo demo;
    EXPECT_EQ(ReadDemoFile("/nonexistent/run.demo", demo),
              "cannot read the demo /nonexistent/run.demo: No such file or directory");
    EXPECT_EQ(ReadDemoFile("/tmp", demo), "cannot read the demo /tmp: it is a folder");
    EXPECT_EQ(ReadDemoFile("/dev/zero", demo), "cannot read the demo /dev/zero: it is not a plain file");
}

// The checksum covers every file the game reads, a missing one included.
TEST(DemoData, ChecksumChangesWithAnyFileTheGameReads) {
    ScratchDir dir;
    WriteMinimalDataSet();
    const uint32_t original = GameDataChecksum();
    EXPECT_EQ(GameDataChecksum(), original);
    for (const std::string& name : DataFile::All()) {
        SCOPED_TRACE(name);
        const std::string path = HostPath(name);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        WriteGameFile(name, bytes + " ");
        EXPECT_NE(GameDataChecksum(), original);
        RemoveGameFile(name);
        EXPECT_NE(GameDataChecksum(), original);
        WriteGameFile(name, bytes);
        EXPECT_EQ(GameDataChecksum(), original);
    }
    Demo demo;
    demo.dataChecksum = original ^ 1;
    EXPECT_TRUE(CheckDemoData(demo).starts_with("was recorded on other game data")) << CheckDemoData(demo);
}

// A player who closes the window ends the recording there; the replay
// ends at the same poll, with the same ticks.
// A game on level 1 flown 30 steps right, then the window closed; where
// the helicopter stood at the end.
Demo RecordThirtyStepsRight(int16_t& heliX) {
    Machine m;
    WriteMinimalDataSet();
    m.host.TypeText("\r\r");
    for (int i = 0; i < 30; ++i) m.host.Type('M');
    m.host.TypeWindowClose();
    StartDemoRecording(GameDataChecksum(), nullptr);
    EXPECT_EQ(m.Run([] { RotorCave(); }), 0);
    heliX = G.HeliX;
    return RecordedDemo();
}

TEST(DemoReplay, EndsWhereTheWindowWasClosed) {
    int16_t heliX = 0;
    const Demo recorded = RecordThirtyStepsRight(heliX);
    ASSERT_FALSE(recorded.events.empty());
    EXPECT_TRUE(recorded.events.back().quit);
    EXPECT_EQ(recorded.events.back().poll, recorded.endPoll);
    Machine m;
    WriteMinimalDataSet();
    m.host.SetIdleLimitMicros(0);
    StartDemoReplay(recorded, false);
    EXPECT_EQ(m.Run([] { RotorCave(); }), 0);
    EXPECT_EQ(KeyboardPolls(), recorded.endPoll);
    EXPECT_EQ(DemoReplayState(), ReplayState::Finished);
}

// The first key the player types ends a replay in the window: the game
// goes on with the player's keys from there.
TEST(DemoReplay, APlayersKeyTakesTheKeyboardBack) {
    const GoldenDemo& golden = *FindGoldenDemo("victory");
    Demo demo;
    ASSERT_EQ(ReadDemoFile(std::string(ROTORCAVE_DEMO_DIR) + "/victory.demo", demo), "");
    Machine m;
    golden.writeData();
    // After the intro and some ticks of the replay, whatever the buffer holds.
    m.host.WaitMicros(13'000'000);
    m.host.TypeBurst({{'Z', 0}});
    m.host.Type(27);
    m.host.TypeExtended(80);
    m.host.TypeExtended(80);
    m.host.TypeExtended(80);
    m.host.Type(13);
    StartPlayRecord();
    StartDemoReplay(demo, true);
    EXPECT_EQ(m.Run([] { RotorCave(); }), 0);
    EXPECT_EQ(DemoReplayState(), ReplayState::TakenOver);
    EXPECT_NE(m.host.ConsoleOutput().find("the demo replay ended at a key of yours; the keyboard is yours now"),
              std::string::npos);
    // The player's Esc came long before the victory.
    EXPECT_EQ(ThePlayRecord().endings, std::vector<GameEnd>{GameEnd::Esc});
    EXPECT_LT(G.Screen, 5);
}

// A replay that goes on past the demo's end has gone astray; without a
// player to hand over to, that ends the run with the reason.
TEST(DemoReplay, GoingOnPastTheEndIsAstray) {
    const GoldenDemo& golden = *FindGoldenDemo("own_rocket");
    Demo demo;
    ASSERT_EQ(ReadDemoFile(std::string(ROTORCAVE_DEMO_DIR) + "/own_rocket.demo", demo), "");
    demo.events.pop_back();  // the Enter of the exit entry is lost
    Machine m;
    golden.writeData();
    m.host.SetIdleLimitMicros(0);
    StartDemoReplay(demo, false);
    try {
        m.Run([] { RotorCave(); });
        ADD_FAILURE() << "the replay ended by itself";
    } catch (const DemoWentAstray& astray) {
        EXPECT_TRUE(std::string(astray.what()).find("did not play as it was recorded") != std::string::npos);
    }
}

// A recording stopped before its end line (kill -9, a power cut) keeps
// every key: its replay plays them all, then says it was cut short.
TEST(DemoReplay, ADemoCutShortPlaysAsFarAsItGoes) {
    int16_t recordedHeliX = 0;
    const Demo recorded = RecordThirtyStepsRight(recordedHeliX);
    std::string text = DemoText(recorded);
    for (int line = 0; line < 2; ++line) text.erase(text.rfind('\n', text.size() - 2) + 1);  // quit and end
    Demo cut;
    ASSERT_EQ(ParseDemo(text, cut), "");
    EXPECT_TRUE(cut.cutShort);
    EXPECT_EQ(DemoText(cut), text);
    Machine m;
    WriteMinimalDataSet();
    m.host.SetIdleLimitMicros(0);
    StartDemoReplay(cut, false);
    try {
        m.Run([] { RotorCave(); });
        ADD_FAILURE() << "the replay ended by itself";
    } catch (const DemoCutShort& cutShort) {
        EXPECT_TRUE(std::string(cutShort.what()).find("was cut short") != std::string::npos) << cutShort.what();
    }
    EXPECT_EQ(G.HeliX, recordedHeliX) << "every key played";
}

// A run-time error's report waits for its key at the keyboard like any
// other wait: the key is recorded, and the replay ends where the recording
// ended, with the error's code.
TEST(DemoReplay, ARunTimeErrorsReportEndsTheReplayAsItEndedTheRecording) {
    Demo recorded;
    {
        Machine m;
        WriteMinimalDataSet();
        WriteGameFile("level1\\1.txt", "one\r\n");
        scenario::PlayLevel(m.host, 1);
        TypeKeyAfterReport(m.host);
        StartDemoRecording(GameDataChecksum(), nullptr);
        EXPECT_EQ(m.Run([] { RotorCave(); }), 106);
        recorded = RecordedDemo();
    }
    Machine m;
    WriteMinimalDataSet();
    WriteGameFile("level1\\1.txt", "one\r\n");
    m.host.SetIdleLimitMicros(0);
    StartDemoReplay(recorded, false);
    EXPECT_EQ(m.Run([] { RotorCave(); }), 106);
    EXPECT_EQ(KeyboardPolls(), recorded.endPoll);
}

// --- The program itself.

struct ProgramRun {
    int exitCode;
    std::string output;  // standard output and standard error
};

ProgramRun RunProgram(const std::string& arguments) {
    ProgramRun run{-1, {}};
    std::FILE* pipe = popen((std::string(ROTORCAVE_PROGRAM) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The timed demo replays a golden demo headless and writes its dump.
TEST(Program, TimesADemoAndDumpsItsState) {
    const GoldenDemo& golden = *FindGoldenDemo("crashes");
    ScratchDir dir;
    golden.writeData();
    const std::string demo = std::string(ROTORCAVE_DEMO_DIR) + "/crashes.demo";
    const ProgramRun run = RunProgram("--timedemo " + demo + " --statdump run.dump");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.starts_with("timedemo: 43 ticks, 5 games (crash, crash, crash, crash, esc), last at level 1 screen 1, "))
        << run.output;
    EXPECT_EQ(CompareDumps("crashes", ReadTextFile(std::string(ROTORCAVE_DEMO_DIR) + "/crashes.dump"),
                           ReadTextFile("run.dump")),
              "");
}

// A demo that cannot be played ends the program before anything is shown,
// with one message and exit code 2.
TEST(Program, RefusesADemoItCannotPlay) {
    ScratchDir dir;
    WriteMinimalDataSet();
    WriteGameFile("damaged.demo", Header + "key 5 x 0\nend 9\n");
    WriteGameFile("newer.demo", "rotorcave-demo 7 data 1234abcd\nend 1\n");
    WriteGameFile("other.demo", Header + "end 9\n");
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--timedemo damaged.demo", "rotorcave: the demo " + dir.Path() + "/damaged.demo line 2: damaged"},
        {"--playdemo newer.demo", "rotorcave: the demo " + dir.Path() + "/newer.demo is a demo of format 7"},
        {"--timedemo other.demo", "rotorcave: the demo " + dir.Path() + "/other.demo was recorded on other game data"},
        {"--timedemo missing.demo", "rotorcave: cannot read the demo " + dir.Path() + "/missing.demo"},
        {"--record /nonexistent/x.demo", "rotorcave: cannot write the demo /nonexistent/x.demo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.output.starts_with(c.message)) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

}  // namespace

namespace {

// A run whose last game ends in a crash and then the menu's exit ends
// inside that tick: the dump's last line is that tick's, with the crash and
// the exit code.
TEST(StateDump, TheLastLineTellsHowTheRunEnded) {
    ScratchDir dir;
    WriteMinimalDataSet();
    HeadlessHost host;
    scenario::PlayLevel(host, 1);
    host.WaitMicros(1'000'000);
    scenario::Down(host, 100);  // down to the floor, and a crash
    host.WaitMicros(10'000'000);
    scenario::ExitFromMenu(host);
    const DumpedRun run = RunWithStateDump(host, [] {});
    ASSERT_EQ(run.failure, "");
    const std::string last = run.dump.substr(run.dump.rfind('\n', run.dump.size() - 2) + 1);
    EXPECT_NE(last.find(" Ended=crash:"), std::string::npos) << last;
    EXPECT_TRUE(last.ends_with(" Halted=0\n")) << last;
}

}  // namespace

namespace {

// The timed demo's summary names where the last game stood, not where the
// menu set the level back to before the exit.
TEST(PlaySummary, NamesTheLevelTheLastGameWasPlayedOn) {
    Machine m;
    WriteMinimalDataSet();
    scenario::PlayLevel(m.host, 4);
    m.host.WaitMicros(1'000'000);
    m.host.Type(27);
    scenario::ExitFromMenu(m.host);
    StartPlayRecord();
    EXPECT_EQ(m.Run([] { RotorCave(); }), 0);
    const std::string summary = PlaySummary();
    EXPECT_TRUE(summary.ends_with(" 1 game (esc), last at level 4 screen 1")) << summary;
}

}  // namespace
