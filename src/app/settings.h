// The settings a player changes in the window (full screen, the speaker's
// volume, the window's place and size and the picture's scale in it),
// remembered between runs in $XDG_CONFIG_HOME/rotorcave/settings.ini.
// They choose how the program runs, never what the game does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/volume.h"

// Where the window stood and how large it was, in the desktop's units.
struct WindowSpot {
    int x = 0, y = 0, width = 0, height = 0;
    bool Known() const { return width > 0; }
    bool operator==(const WindowSpot&) const = default;
};

struct Settings {
    bool fullscreen = false;
    int volume = DefaultVolume;  // 0..100, as the window host plays it
    int scale = 0;      // the picture's whole scale in the window; 0: the largest that fits
    WindowSpot window;  // not known (width 0): centred

    // The file's lines this version does not know (a newer version's
    // settings, the player's own comments): written back as they were.
    std::vector<std::string> otherLines;

    bool operator==(const Settings&) const = default;
};

struct SettingsRead {
    Settings settings;
    // One line for each thing that was wrong: a damaged value (only that
    // setting then has its default), or a file that could not be read at all
    // (every setting has its default). Empty for a good or missing file.
    std::vector<std::string> warnings;
    // False when what stands at the path is no settings file (a folder, a
    // FIFO, a device): nothing is saved over it.
    bool mayReplace = true;
};

// The file's text: "key=value" lines, blank lines and '#' comments.
SettingsRead ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// $XDG_CONFIG_HOME/rotorcave/settings.ini, or ~/.config/... when that is
// not set (or not an absolute path); "" when neither can be had.
std::string SettingsPath();

// The settings in the file at `path`: the defaults when it is missing.
SettingsRead LoadSettings(const std::string& path);
// Writes the file (and its folder), replacing the old one whole. False and
// a reason in `error` when it cannot.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& error);

// What to write back at the end of a run: the file's settings with those the
// player changed in the window (`started` is what the run began with,
// `ended` what it ended with). The command line's choices are not written.
Settings SettingsToRemember(const Settings& inFile, const Settings& started, const Settings& ended);
