// The remembered settings: read back as written; a damaged line costs only
// its own setting, a line this version does not know survives a save; a
// file that is no settings file is refused at once and never written over;
// written only with what the player changed in the window.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Settings Chosen(bool fullscreen, int volume) { return Settings{fullscreen, volume, 0, {}, {}}; }

TEST(Settings, WrittenSettingsReadBackAndBlanksAreSkipped) {
    const Settings chosen = Chosen(true, 30);
    const SettingsRead read = ParseSettings(FormatSettings(chosen));
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.settings, chosen);

    const SettingsRead spaced = ParseSettings("\n  volume = 0 \r\n\tfullscreen=1\n");
    EXPECT_TRUE(spaced.warnings.empty());
    EXPECT_EQ(spaced.settings, Chosen(true, 0));
    EXPECT_EQ(ParseSettings("").settings, Settings{});
    // The window's place, size and scale too, a place left of the desktop's
    // first display included.
    const Settings placed{false, 0, 3, WindowSpot{-20, 40, 1920, 1440}, {}};
    EXPECT_EQ(ParseSettings(FormatSettings(placed)).settings, placed);
}

// A newer version's settings and the player's comments are written back as
// they were, after ours.
TEST(Settings, LinesThisVersionDoesNotKnowSurviveASave) {
    const SettingsRead read = ParseSettings("# mine\nvolume=40\n[window]\nwidth = 1280\nfullscreen=1\n");
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.settings.volume, 40);
    EXPECT_TRUE(read.settings.fullscreen);
    const std::vector<std::string> kept{"# mine", "[window]", "width = 1280"};
    EXPECT_EQ(read.settings.otherLines, kept);
    const std::string written = FormatSettings(read.settings);
    EXPECT_NE(written.find("\n# mine\n[window]\nwidth = 1280\n"), std::string::npos) << written;
    EXPECT_EQ(ParseSettings(written).settings, read.settings) << "read again, the same";
    EXPECT_EQ(SettingsToRemember(read.settings, Chosen(true, 40), Chosen(true, 50)).otherLines, kept);
}

TEST(Settings, ADamagedLineCostsOnlyItsOwnSetting) {
    const struct {
        const char* text;
        Settings expected;
        const char* warning;
    } cases[] = {
        {"fullscreen=1\nvolume=101\n", Chosen(true, 70),
         "line 2: volume wants a number from 0 to 100, not '101'; it stays at 70"},
        {"volume=loud\nfullscreen=1\n", Chosen(true, 70),
         "line 1: volume wants a number from 0 to 100, not 'loud'; it stays at 70"},
        {"volume=20\nfullscreen=yes", Chosen(false, 20), "line 2: fullscreen wants 0 or 1, not 'yes'; it stays at 0"},
        {"volume 30\nvolume=30", Chosen(false, 30), "line 1: no '=' in 'volume 30'; the line is dropped"},
        {"volume=", Chosen(false, 70), "line 1: volume wants a number from 0 to 100, not ''; it stays at 70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsRead read = ParseSettings(c.text);
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_EQ(read.warnings[0], c.warning);
        EXPECT_EQ(read.settings, c.expected);
    }
}

TEST(Settings, TheFileLivesInTheUsersConfigFolder) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string keptConfig = savedConfig ? savedConfig : "", keptHome = savedHome ? savedHome : "";
    setenv("XDG_CONFIG_HOME", "/c", 1);
    setenv("HOME", "/h", 1);
    EXPECT_EQ(SettingsPath(), "/c/rotorcave/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the standard says
    EXPECT_EQ(SettingsPath(), "/h/.config/rotorcave/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsPath(), "/h/.config/rotorcave/settings.ini");
    unsetenv("HOME");
    EXPECT_EQ(SettingsPath(), "");
    std::string error;
    EXPECT_FALSE(SaveSettings("", Settings{}, error));
    EXPECT_EQ(error, "neither XDG_CONFIG_HOME nor HOME names a folder to keep them in");
    if (savedConfig) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    if (savedHome) setenv("HOME", keptHome.c_str(), 1);
}

TEST(Settings, LoadingAndSavingOnDisk) {
    ScratchDir dir;
    const std::string path = dir.Path() + "/config/rotorcave/settings.ini";
    // Missing: the defaults, no warning.
    const SettingsRead missing = LoadSettings(path);
    EXPECT_TRUE(missing.warnings.empty());
    EXPECT_EQ(missing.settings, Settings{});

    std::string error;
    ASSERT_TRUE(SaveSettings(path, Chosen(true, 40), error)) << error;
    EXPECT_EQ(LoadSettings(path).settings, Chosen(true, 40));
    EXPECT_EQ(ReadWhole(path), FormatSettings(Chosen(true, 40)));
    struct stat about {};
    ASSERT_EQ(stat(path.c_str(), &about), 0);
    EXPECT_EQ(about.st_mode & 0077 & ~0644u, 0u) << "readable by others at most";
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << "nothing left beside it";

    std::ofstream(path, std::ios::binary) << std::string("volume=4\0\n", 11);
    EXPECT_EQ(LoadSettings(path).warnings.at(0), "not a text file; every setting stays at its default");
    std::ofstream(path, std::ios::binary) << std::string(70000, '#');
    EXPECT_EQ(LoadSettings(path).warnings.at(0), "longer than a settings file can be; every setting stays at its default");

    // A folder that cannot be made: a file stands in its way.
    std::ofstream(dir.Path() + "/blocked") << "x";
    EXPECT_FALSE(SaveSettings(dir.Path() + "/blocked/rotorcave/settings.ini", Settings{}, error));
    EXPECT_NE(error, "");
}

// A FIFO would hold the game before its window, a device would feed it
// for ever: both are refused at once, as a folder is, and left alone.
TEST(Settings, WhatIsNoPlainFileIsRefusedAndNeverReplaced) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo("fifo.ini", 0600), 0);
    ASSERT_EQ(mkdir("folder.ini", 0700), 0);
    for (const std::string path : {"fifo.ini", "folder.ini", "/dev/zero"}) {
        SCOPED_TRACE(path);
        const SettingsRead read = LoadSettings(path);
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_TRUE(read.warnings[0].ends_with("; every setting stays at its default")) << read.warnings[0];
        EXPECT_FALSE(read.mayReplace);
        EXPECT_EQ(read.settings, Settings{});
    }
    std::string error;
    EXPECT_FALSE(SaveSettings(dir.Path() + "/fifo.ini", Settings{}, error));
    struct stat about {};
    ASSERT_EQ(lstat("fifo.ini", &about), 0);
    EXPECT_TRUE(S_ISFIFO(about.st_mode));
}

// The new file is made anew beside the old: a link planted at its name is
// removed, never followed, and a leftover of a run that stopped halfway
// does not block the save.
TEST(Settings, TheNewFileIsNeverWrittenThroughALink) {
    ScratchDir dir;
    const std::string path = dir.Path() + "/settings.ini";
    std::ofstream("precious") << "the player's own file\n";
    ASSERT_EQ(symlink((dir.Path() + "/precious").c_str(), (path + ".new").c_str()), 0);
    std::string error;
    ASSERT_TRUE(SaveSettings(path, Chosen(false, 20), error)) << error;
    EXPECT_EQ(ReadWhole("precious"), "the player's own file\n");
    EXPECT_EQ(LoadSettings(path).settings.volume, 20);

    std::ofstream(path + ".new") << "half a fi";
    ASSERT_TRUE(SaveSettings(path, Chosen(false, 30), error)) << error;
    EXPECT_EQ(LoadSettings(path).settings.volume, 30);
}

TEST(Settings, OnlyWhatThePlayerChangedInTheWindowIsRemembered) {
    const Settings inFile = Chosen(false, 50);
    // Started with --volume 20 from the command line; only full screen was
    // toggled: the file keeps its volume.
    EXPECT_EQ(SettingsToRemember(inFile, Chosen(false, 20), Chosen(true, 20)), Chosen(true, 50));
    // F10 pressed: the new volume is kept, full screen as in the file even
    // though --fullscreen started this run in it.
    EXPECT_EQ(SettingsToRemember(inFile, Chosen(true, 20), Chosen(true, 30)), Chosen(false, 30));
    EXPECT_EQ(SettingsToRemember(inFile, Chosen(true, 20), Chosen(true, 20)), inFile);
    // Moved and sized: its place and scale are kept; started at --scale 2
    // and left so, the file's scale and place stay.
    const Settings placed{false, 50, 1, WindowSpot{10, 20, 700, 500}, {}};
    const Settings moved{false, 50, 2, WindowSpot{30, 20, 1280, 960}, {}};
    EXPECT_EQ(SettingsToRemember(placed, placed, moved), moved);
    const Settings byCommandLine{false, 50, 2, WindowSpot{0, 0, 1280, 960}, {}};
    EXPECT_EQ(SettingsToRemember(placed, byCommandLine, byCommandLine), placed);
}

}  // namespace
