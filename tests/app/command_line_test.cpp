// The command line: every option read, and every bad one refused with a
// line that says what was wrong.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Feeds argument lists to ParseCommandLine and compares the options or the error text that come
// back. Parse turns a braced list into the vector the parser takes, so a case reads as a command
// line without the program's name. The tests cover the defaults, the accepted spellings and a
// table of refused lines with their exact messages.
CommandLineResult Parse(std::initializer_list<std::string_view> arguments) {
    return ParseCommandLine(std::vector<std::string_view>(arguments));
}

TEST(CommandLine, NoArgumentsPlaysAsUsual) {
    const CommandLineResult result = Parse({});
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.options.help);
    // Empty means not given, which differs from the false that --window gives.
    EXPECT_FALSE(result.options.fullscreen.has_value());
    // 0 can stand for not given because the accepted scales start at 1.
    EXPECT_EQ(result.options.scale, 0);
    EXPECT_FALSE(result.options.volume.has_value());
}

TEST(CommandLine, ReadsEveryOptionWithItsValueAfterItOrAfterEquals) {
    const CommandLineResult result =
        Parse({"--fullscreen", "--scale", "3", "--volume=40", "--mute", "--data", "my levels",
               "--present=surface", "--timedemo", "a.demo", "--statdump=a.dump"});
    // Stops here on an error, since the options of a refused line prove nothing.
    ASSERT_EQ(result.error, "");
    const CommandLine& o = result.options;
    EXPECT_EQ(o.fullscreen, true);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.volume, 40);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.dataDir, "my levels");
    EXPECT_EQ(o.present, "surface");
    EXPECT_EQ(o.timeDemo, "a.demo");
    EXPECT_EQ(o.stateDump, "a.dump");

    EXPECT_TRUE(Parse({"-h"}).options.help);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    // Repeating an option is accepted; only the opposite pair is refused.
    EXPECT_EQ(Parse({"--window", "--window"}).options.fullscreen, false);
    // The demo options exclude each other, so each needs a command line of its own.
    EXPECT_EQ(Parse({"--record", "r.demo"}).options.recordDemo, "r.demo");
    EXPECT_EQ(Parse({"--playdemo", "p.demo"}).options.playDemo, "p.demo");
    // Both ends of the range are accepted; -1 and 101, just outside it, are refused below.
    EXPECT_EQ(Parse({"--volume", "0"}).options.volume, 0);
    EXPECT_EQ(Parse({"--volume", "100"}).options.volume, 100);
}

TEST(CommandLine, RefusesWhatIsWrongWithALineThatSaysWhat) {
    const struct {
        // An argument after an option that wants a value is that value even with a dash in front:
        // '--volume -1' is refused for its range, not as an unknown option.
        std::initializer_list<std::string_view> arguments;
        std::string_view error;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"level1"}, "unknown option 'level1'"},
        {{"--help=yes"}, "--help takes no value, not 'yes'"},
        {{"--scale"}, "--scale wants a value: N"},
        {{"--data="}, "--data wants a value: DIR"},
        {{"--scale", "0"}, "--scale wants a whole number from 1 to 64, not '0'"},
        {{"--scale", "65"}, "--scale wants a whole number from 1 to 64, not '65'"},
        {{"--scale", "2x"}, "--scale wants a whole number from 1 to 64, not '2x'"},
        {{"--volume", "101"}, "--volume wants a number from 0 to 100, not '101'"},
        {{"--volume", "-1"}, "--volume wants a number from 0 to 100, not '-1'"},
        {{"--present", "gpu"}, "--present wants surface or renderer, not 'gpu'"},
        {{"--record", "a", "--playdemo", "b"}, "--record, --playdemo and --timedemo exclude each other"},
        {{"--statdump", "d"}, "--statdump goes with --playdemo or --timedemo"},
        {{"--fullscreen", "--window"}, "--fullscreen and --window exclude each other"},
        {{"--window", "--fullscreen"}, "--fullscreen and --window exclude each other"},
        {{"--record", "a", "--statdump", "d"}, "--statdump goes with --playdemo or --timedemo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Parse(c.arguments).error, c.error);
    }
}

}  // namespace
