// The program's command line: what a player may ask of rotorcave before the
// game starts. The game's rules know nothing of it; these options choose how
// the program runs (window, sound, data, demos), never what the game does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;

    // The window.
    std::optional<bool> fullscreen;  // --fullscreen (true) / --window (false)
    int scale = 0;                   // --scale N: a whole scale; 0 chooses the largest that fits
    std::string present;             // --present surface|renderer; empty chooses by the machine

    // The sound.
    std::optional<int> volume;  // --volume 0..100
    bool mute = false;          // --mute

    // The data played: a directory holding images\, level1\ .. level5\ and levels.inf.
    std::string dataDir;  // --data DIR

    // Demos.
    std::string recordDemo;  // --record FILE
    std::string playDemo;    // --playdemo FILE: replayed in the window
    std::string timeDemo;    // --timedemo FILE: replayed headless, as fast as it goes
    std::string stateDump;   // --statdump FILE, with --playdemo or --timedemo
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the command line was good
};

// Reads the arguments after the program's name. Every option takes its value
// as the next argument or after '=' (--scale 2, --scale=2).
CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments);
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// The text --help prints, and a refused command line prints before its error.
std::string UsageText(std::string_view programName);
