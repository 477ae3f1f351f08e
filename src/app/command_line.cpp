/*
 * Turns the program's arguments into a CommandLine, or into one error text at the first thing that
 * is wrong. A single table drives it: ReadOption splits an argument into name and value, looks the
 * name up and calls the row's function, which checks the value and stores it. An empty string
 * means success all the way up, so each step can hand its result straight to its caller. Rules
 * between options wait until every argument has been read, which lets them come in any order.
 */
#include "app/command_line.h"

#include "app/whole_number.h"
#include "core/file_failure.h"
#include "core/graphics_start.h"

namespace {

std::string Wants(std::string_view option, std::string_view what, std::string_view value) {
    return std::string(option) + " wants " + std::string(what) + ", not '" + std::string(value) + "'";
}

// The empty text it returns is the sign of success that a row's function must give.
std::string Flag(bool& flag) {
    flag = true;
    return {};
}

std::string Text(std::string& field, std::string_view value) {
    field = value;
    return {};
}

// The optional tells "not asked" from "asked for a window", so repeating the same option passes,
// while the opposite one is refused whichever came first.
std::string Window(CommandLine& o, bool fullscreen) {
    if (o.fullscreen && *o.fullscreen != fullscreen) return "--fullscreen and --window exclude each other";
    o.fullscreen = fullscreen;
    return {};
}

// The lambdas capture nothing, so they convert to the plain function pointer in OptionRow. A row's
// third field decides how it is parsed: when empty, the option refuses a value and its function
// ignores the one passed; otherwise ReadOption makes sure a non-empty value arrives.
constexpr OptionRow Options[] = {
    {"--help", "-h", "", "show the options and the exit codes, and end", "", [](CommandLine& o, std::string_view) { return Flag(o.help); }},
    {"--version", "", "", "show the name and version and end", "",
     [](CommandLine& o, std::string_view) { return Flag(o.version); }},
    {"--fullscreen", "", "", "start in full screen", "Not with --window.",
     [](CommandLine& o, std::string_view) { return Window(o, true); }},
    {"--window", "", "", "start in a window", "Not with --fullscreen.",
     [](CommandLine& o, std::string_view) { return Window(o, false); }},
    {"--scale", "", "N", "show the 640 x 480 picture N times as large, 1 to 64 (as far as it fits)",
     "Without it, the largest whole scale that fits the desktop.",
     [](CommandLine& o, std::string_view v) {
         const std::optional<int> scale = WholeNumber(v, 1, 64);
         if (!scale) return Wants("--scale", "a whole number from 1 to 64", v);
         o.scale = *scale;
         return std::string();
     }},
    {"--present", "", "MODE", "show frames by surface (no GPU needed) or renderer",
     "The renderer is SDL's accelerated one. Without it the game looks for a GPU that really draws. Wins over ROTORCAVE_PRESENT.",
     [](CommandLine& o, std::string_view v) {
         if (v != "surface" && v != "renderer") return Wants("--present", "surface or renderer", v);
         return Text(o.present, v);
     }},
    {"--volume", "", "N", "the speaker's volume for this run, 0 to 100",
     "The remembered volume is left as it is unless F9 or F10 is pressed.",
     [](CommandLine& o, std::string_view v) {
         // The test is on the optional, not on the number, so 0 is a good volume. A refused value
         // leaves the field unset.
         o.volume = WholeNumber(v, 0, 100);
         return o.volume ? std::string() : Wants("--volume", "a number from 0 to 100", v);
     }},
    {"--mute", "", "", "start with the speaker silent, until F9 or F10",
     "F9 and F10 then step from the volume the run would have had.",
     [](CommandLine& o, std::string_view) { return Flag(o.mute); }},
    {"--data", "", "DIR", "play the game data in DIR",
     "A folder holding images/, level1/ to level5/ and levels.inf.",
     [](CommandLine& o, std::string_view v) { return Text(o.dataDir, v); }},
    {"--record", "", "FILE", "record every key the game reads into the demo FILE",
     "Each key is on the disk as it comes; the end line follows when the game ends.",
     [](CommandLine& o, std::string_view v) { return Text(o.recordDemo, v); }},
    {"--playdemo", "", "FILE", "replay the demo FILE in the window; a key gives the keyboard back", "",
     [](CommandLine& o, std::string_view v) { return Text(o.playDemo, v); }},
    {"--timedemo", "", "FILE", "replay the demo FILE as fast as it goes, without a window, and time it", "",
     [](CommandLine& o, std::string_view v) { return Text(o.timeDemo, v); }},
    {"--statdump", "", "FILE", "with --playdemo or --timedemo: write the game's state after every tick",
     "FILE may not be the demo itself.",
     [](CommandLine& o, std::string_view v) { return Text(o.stateDump, v); }},
};

// Run-time errors share the last row because the error's number is itself the exit code.
constexpr ExitCodeRow ExitCodes[] = {
    {0, 0, "the game was left by its menu's exit entry, the window was closed, or the program was stopped"},
    {DemoNotAsRecordedExitCode, DemoNotAsRecordedExitCode,
     "a demo stopped short of its end line, or the game did not play it as it was recorded"},
    {BadCommandLineExitCode, BadCommandLineExitCode,
     "a bad command line, or a demo or output file refused before the game started"},
    {FileFailureExitCode, FileFailureExitCode, "a game data file is missing or not a 4-bit picture"},
    {GraphicsFailureExitCode, GraphicsFailureExitCode, "graphics could not start"},
    {OutputFailedExitCode, OutputFailedExitCode, "a demo being recorded or a state dump could not be written"},
    {100, 255, "a run-time error of that number, named on the console (100: a file ends too soon; 106: a "
               "bad number in a text file)"},
};

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& option : Options) {
        // Most rows have an empty alias. Without the check for that, an empty argument would match
        // the first such row and act as --version.
        if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
    }
    return nullptr;
}

// The options that cannot go together.
std::string CheckCombination(const CommandLine& options) {
    // An empty string stands for "not given", which holds because ReadOption refuses empty values.
    // With --record and --timedemo both given the sum is 2, and the line is refused.
    const int demoModes = int(!options.recordDemo.empty()) + int(!options.playDemo.empty()) +
                          int(!options.timeDemo.empty());
    if (demoModes > 1) return "--record, --playdemo and --timedemo exclude each other";
    if (!options.stateDump.empty() && options.playDemo.empty() && options.timeDemo.empty())
        return "--statdump goes with --playdemo or --timedemo";
    return {};
}

// One argument (and the value after it, when it wants one) into `options`.
std::string ReadOption(const std::vector<std::string_view>& arguments, size_t& i, CommandLine& options) {
    std::string_view name = arguments[i];
    std::string_view value;
    bool valueGiven = false;
    // Splits at the first '=' only, so "--data=a=b" gives the name "--data" and the value "a=b".
    // Short names are not split: "-h=1" is looked up whole and is unknown.
    if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
        valueGiven = true;
    }
    const OptionRow* option = FindOption(name);
    if (!option) return "unknown option '" + std::string(arguments[i]) + "'";
    const bool wantsValue = !option->value.empty();
    // Goes by whether '=' was there, not by the value's length, so "--mute=" is refused too.
    if (!wantsValue && valueGiven) return std::string(name) + " takes no value, not '" + std::string(value) + "'";
    if (wantsValue && !valueGiven) {
        if (i + 1 == arguments.size()) return std::string(name) + " wants a value: " + std::string(option->value);
        // Moves the caller's index on, so that the loop in ParseCommandLine does not read the
        // value as an option. The next argument is taken whatever it looks like: "--data --mute"
        // names a folder "--mute".
        value = arguments[++i];
    }
    // Catches both "--scale=" and an empty next argument, which would otherwise leave a text field
    // looking as if the option had never been given.
    if (wantsValue && value.empty()) return std::string(name) + " wants a value: " + std::string(option->value);
    return option->apply(options, value);
}

}  // namespace

std::span<const OptionRow> OptionTable() { return Options; }
std::span<const ExitCodeRow> ExitCodeTable() { return ExitCodes; }

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLineResult result;
    // Stops at the first error, which is the one reported. Options read before it stay set in the
    // result, so the error must be looked at first.
    for (size_t i = 0; i < arguments.size() && result.error.empty(); ++i)
        result.error = ReadOption(arguments, i, result.options);
    if (result.error.empty()) result.error = CheckCombination(result.options);
    return result;
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to pass over the program's name. The views point into argv, but the options keep
    // their own copies of the text.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

std::string RefusalText(std::string_view programName, std::string_view error) {
    const std::string name(programName);
    return name + ": " + std::string(error) + "\nTry '" + name + " --help' for the options.\n";
}
