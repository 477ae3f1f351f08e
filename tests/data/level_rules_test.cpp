// The rules of a fair level, each broken once on a small level of five
// open screens, and the build refusing a data set whose level breaks one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cave_render.h"
#include "data_set.h"
#include "level_rules.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string SourceDir = std::string(ROTORCAVE_SOURCE_DIR) + "/data";

// Five screens of one wide, flat cave: rock above row 3 and from row 300.
std::string OpenCave(const std::array<std::string, 5>& extra, const std::string& head = "") {
    // Entries left out of `extra` are empty strings, so a case spells out only the screens up to
    // the one it breaks and the rest stay open.
    std::string text = "theme sandstone\nrough 0\n" + head;
    for (int s = 0; s < 5; ++s) {
        text += "screen " + std::to_string(s + 1) + "\nceiling 0,3 639,3\nfloor 0,300 639,300\n" + extra[size_t(s)];
    }
    return text;
}

// Parses, renders and checks a level held in memory, always as level 1, which is why the expected
// messages say "level 1". The checks on the way are EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::vector<std::string> Faults(const std::string& text) {
    BuiltLevel built;
    std::string error;
    EXPECT_TRUE(ParseLevelSource(text, built.source, error)) << error;
    RockTheme theme;
    FindRockTheme(built.source.theme, theme);
    for (size_t s = 0; s < 5; ++s) built.screens[s] = RenderScreen(built.source.screens[s], theme, 0, uint32_t(s));
    Picture icon;
    EXPECT_TRUE(ReadSprite(SourceDir, "wea1", icon, error)) << error;
    return CheckBuiltLevel(1, built, icon).faults;
}

// No faults give an empty string, which the check of the plain cave relies on.
std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    return text;
}

}  // namespace

TEST(LevelRules, EachRuleBrokenOnceIsNamed) {
    EXPECT_EQ(Joined(Faults(OpenCave({}))), "") << "the open cave keeps every rule";
    struct Broken {
        const char* rule;
        std::array<std::string, 5> extra;
        std::string head;
        const char* says;
    };
    // The numbers sit just past a limit. The low gap leaves rows 241 to 280 open, 40 rows: enough
    // for the helicopter's frame of 35, too few with 6 more above and below, which makes 47. The
    // rocket wall is written for rows 0 to 479 but reported as 4 to 299, since bricks fill only
    // the free space between ceiling and floor.
    const Broken cases[] = {
        {"a slab ahead of the way in", {"", "rock rect 120 0 160 150\n"}, "",
         "level 1 screen 2: coming in at height"},
        {"a wall that takes more shots than it says", {"", "", "dig rocket rect 300 0 303 479 shots 1\n"}, "",
         "level 1 screen 3: the rocket's bricks at 300,4 to 303,299 open for a person with 3 rockets, the source says shots 1"},
        {"bricks the way goes round", {"", "", "", "dig bomb rect 300 100 340 110 shots 1\n"}, "",
         "screen 4: the bomb's bricks at 300,100 to 340,110 are not in the way"},
        {"a gap too low for a person", {"rock rect 300 0 400 240\nrock rect 300 281 400 479\n"}, "",
         "level 1 screen 1: no way on for a person with 6 px of room: stuck at x"},
        {"an enemy in the rock", {"", "enemy1 400 280\n"}, "", "screen 2: enemy1 at 400,280 does not start clear of the rock"},
        {"a beginner's first screen with an enemy", {"enemy1 400 150\n"}, "teaches\n",
         "a first level has no enemy on its first screen"},
        {"two enemies at once", {"", "enemy1 400 150\nenemy2 500 150\n"}, "teaches\n",
         "screen 2: a first level meets one enemy at a time, not 2"},
        {"an enemy close to the way in", {"", "", "enemy1 200 150\n"}, "teaches\n",
         "screen 3: the enemy at 200,150 starts less than 250 px from the helicopter coming in"},
        {"an enemy against the ceiling", {"", "", "", "enemy1 500 8\n"}, "teaches\n",
         "screen 4: the enemy at 500,8 has no roomy place before it to line up a shot from"},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.rule);
        // The message is searched for among all faults, so a case may break further rules without
        // failing.
        const std::string faults = Joined(Faults(OpenCave(broken.extra, broken.head)));
        EXPECT_NE(faults.find(broken.says), std::string::npos) << faults;
    }
}

TEST(LevelRules, TheBuildRefusesALevelThatBreaksOne) {
    ScratchDir dir;
    fs::copy(SourceDir, "data", fs::copy_options::recursive);
    // Opening the stream empties the copied level 2, and the temporary closes at the end of the
    // statement, so the build reads the finished file.
    std::ofstream("data/levels/level2.txt") << OpenCave({"", "rock rect 120 0 160 150\n"});
    std::string error;
    EXPECT_FALSE(BuildDataSet("data", "out", "", error));
    // The level 2 fault must follow the heading directly, so this also fails if a fault of another
    // level is listed before it.
    EXPECT_NE(error.find("the levels break the rules of a fair level:\n  level 2 screen 2: coming in at height"),
              std::string::npos)
        << error;
}
