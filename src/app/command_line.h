// The program's command line: what a player may ask of rotorcave before the
// game starts. The game's rules know nothing of it; these options choose how
// the program runs (window, sound, data, demos), never what the game does.
#pragma once

#include <optional>
#include <span>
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

// One option: the parser, --help, the manual page and the documents are all
// made from these rows.
struct OptionRow {
    std::string_view name;     // "--scale"
    std::string_view alias;    // "-h", or empty
    std::string_view value;    // the value's name ("N"); empty for an option without one
    std::string_view summary;  // the line --help shows
    std::string_view details;  // what the manual adds to it; may be empty
    // Stores the option's value; an error text when the value will not do.
    std::string (*apply)(CommandLine& options, std::string_view value);
};
std::span<const OptionRow> OptionTable();

// The program's exit codes beside those of the game's own failures
// (FileFailureExitCode, GraphicsFailureExitCode and the run-time errors'
// numbers).
constexpr int DemoNotAsRecordedExitCode = 1;  // a replay cut short, or one that went astray
constexpr int BadCommandLineExitCode = 2;     // also a demo or an output file refused at the start
constexpr int OutputFailedExitCode = 5;       // a demo or a state dump could not be written

// Every exit code, for --help, the manual and the documents.
struct ExitCodeRow {
    int first;
    int last;  // the same as first, or the end of a range
    std::string_view meaning;
};
std::span<const ExitCodeRow> ExitCodeTable();

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the command line was good
};

// Reads the arguments after the program's name. Every option takes its value
// as the next argument or after '=' (--scale 2, --scale=2).
CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments);
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// What a refused command line prints: what was wrong, then where to look.
std::string RefusalText(std::string_view programName, std::string_view error);
