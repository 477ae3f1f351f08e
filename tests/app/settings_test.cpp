// The remembered settings: read back as written, the defaults for a missing
// or damaged file with one line saying what was wrong, written only with
// what the player changed in the window.
#include "app/settings.h"

#include <gtest/gtest.h>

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

TEST(Settings, WrittenSettingsReadBackAndCommentsAndBlanksAreSkipped) {
    for (const Settings& chosen : {Settings{true, 30, 0, {}}, Settings{false, 0, 3, WindowSpot{-20, 40, 1920, 1440}}}) {
        const SettingsRead read = ParseSettings(FormatSettings(chosen));
        EXPECT_EQ(read.warning, "");
        EXPECT_EQ(read.settings, chosen);
    }
    EXPECT_EQ(FormatSettings(Settings{}).find("window_"), std::string::npos) << "no place before one is known";

    const SettingsRead spaced = ParseSettings("\n# mine\n  volume = 0 \r\n\tfullscreen=1\n");
    EXPECT_EQ(spaced.warning, "");
    EXPECT_EQ(spaced.settings, (Settings{true, 0, 0, {}}));
    EXPECT_EQ(ParseSettings("").settings, Settings{});
}

TEST(Settings, ADamagedFileGivesTheDefaultsAndSaysWhatWasWrong) {
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {"volume=101\n", "line 1: volume wants a number from 0 to 100, not '101'"},
        {"fullscreen=0\nvolume=loud\n", "line 2: volume wants a number from 0 to 100, not 'loud'"},
        {"fullscreen=yes", "line 1: fullscreen wants 0 or 1, not 'yes'"},
        {"volume 30", "line 1: no '=' in 'volume 30'"},
        {"colour=7", "line 1: unknown setting 'colour'"},
        {"volume=", "line 1: volume wants a number from 0 to 100, not ''"},
        {"scale=65", "line 1: scale wants a whole number from 0 to 64, not '65'"},
        {"window_width=300", "line 1: window_width wants a whole number from 640 to 100000, not '300'"},
        {"window_x=left", "line 1: window_x wants a whole number from -100000 to 100000, not 'left'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsRead read = ParseSettings(c.text);
        EXPECT_EQ(read.warning, c.warning);
        EXPECT_EQ(read.settings, Settings{});  // not half the file's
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
    if (savedConfig) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    if (savedHome) setenv("HOME", keptHome.c_str(), 1);
}

TEST(Settings, LoadingAndSavingOnDisk) {
    ScratchDir dir;
    const std::string path = dir.Path() + "/config/rotorcave/settings.ini";
    // Missing: the defaults, no warning.
    SettingsRead missing = LoadSettings(path);
    EXPECT_EQ(missing.warning, "");
    EXPECT_EQ(missing.settings, Settings{});

    std::string error;
    ASSERT_TRUE(SaveSettings(path, Settings{true, 40, 0, {}}, error)) << error;
    EXPECT_EQ(LoadSettings(path).settings, (Settings{true, 40, 0, {}}));
    EXPECT_EQ(ReadWhole(path), FormatSettings(Settings{true, 40, 0, {}}));

    std::ofstream(path, std::ios::binary) << std::string("volume=4\0\n", 11);
    EXPECT_EQ(LoadSettings(path).warning, "not a text file");
    std::ofstream(path, std::ios::binary) << std::string(70000, '#');
    EXPECT_EQ(LoadSettings(path).warning, "longer than a settings file can be");
    EXPECT_NE(LoadSettings(dir.Path()).warning, "");  // a folder is no file

    // A folder that cannot be made: a file stands in its way.
    std::ofstream(dir.Path() + "/blocked") << "x";
    EXPECT_FALSE(SaveSettings(dir.Path() + "/blocked/rotorcave/settings.ini", Settings{}, error));
    EXPECT_NE(error, "");
}

TEST(Settings, OnlyWhatThePlayerChangedInTheWindowIsRemembered) {
    const Settings inFile{false, 50, 0, {}};
    // Started with --volume 20 from the command line; only full screen was
    // toggled: the file keeps its volume.
    EXPECT_EQ(SettingsToRemember(inFile, Settings{false, 20, 0, {}}, Settings{true, 20, 0, {}}), (Settings{true, 50, 0, {}}));
    // F12 pressed: the new volume is kept, full screen as in the file even
    // though --fullscreen started this run in it.
    EXPECT_EQ(SettingsToRemember(inFile, Settings{true, 20, 0, {}}, Settings{true, 30, 0, {}}), (Settings{false, 30, 0, {}}));
    EXPECT_EQ(SettingsToRemember(inFile, Settings{true, 20, 0, {}}, Settings{true, 20, 0, {}}), inFile);
    // Moved and sized: its place and scale are kept; started at --scale 2
    // and left so, the file's scale and place stay.
    const Settings placed{false, 50, 1, WindowSpot{10, 20, 700, 500}};
    const Settings moved{false, 50, 2, WindowSpot{30, 20, 1280, 960}};
    EXPECT_EQ(SettingsToRemember(placed, placed, moved), moved);
    const Settings byCommandLine{false, 50, 2, WindowSpot{0, 0, 1280, 960}};
    EXPECT_EQ(SettingsToRemember(placed, byCommandLine, byCommandLine), placed);
}

}  // namespace
