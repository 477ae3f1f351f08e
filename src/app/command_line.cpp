#include "app/command_line.h"

#include "app/whole_number.h"

namespace {

enum class Takes { Nothing, Value };

struct OptionSpec {
    std::string_view name;
    Takes takes;
};

constexpr OptionSpec Options[] = {
    {"--help", Takes::Nothing},     {"-h", Takes::Nothing},        {"--version", Takes::Nothing},
    {"--fullscreen", Takes::Nothing}, {"--window", Takes::Nothing}, {"--scale", Takes::Value},
    {"--present", Takes::Value},    {"--volume", Takes::Value},    {"--mute", Takes::Nothing},
    {"--data", Takes::Value},       {"--record", Takes::Value},    {"--playdemo", Takes::Value},
    {"--timedemo", Takes::Value},   {"--statdump", Takes::Value},
};

const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& option : Options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Stores one option's value; an error text when the value will not do.
std::string Apply(CommandLine& options, std::string_view name, std::string_view value) {
    if (name == "--help" || name == "-h") options.help = true;
    if (name == "--version") options.version = true;
    if (name == "--fullscreen") options.fullscreen = true;
    if (name == "--window") options.fullscreen = false;
    if (name == "--mute") options.mute = true;
    if (name == "--scale") {
        const std::optional<int> scale = WholeNumber(value, 1, 64);
        if (!scale) return "--scale wants a whole number from 1 up, not '" + std::string(value) + "'";
        options.scale = *scale;
    }
    if (name == "--volume") {
        options.volume = WholeNumber(value, 0, 100);
        if (!options.volume) return "--volume wants a number from 0 to 100, not '" + std::string(value) + "'";
    }
    if (name == "--present") {
        if (value != "surface" && value != "renderer")
            return "--present wants surface or renderer, not '" + std::string(value) + "'";
        options.present = value;
    }
    if (name == "--data") options.dataDir = value;
    if (name == "--record") options.recordDemo = value;
    if (name == "--playdemo") options.playDemo = value;
    if (name == "--timedemo") options.timeDemo = value;
    if (name == "--statdump") options.stateDump = value;
    return {};
}

// The options that cannot go together.
std::string CheckCombination(const CommandLine& options) {
    const int demoModes = int(!options.recordDemo.empty()) + int(!options.playDemo.empty()) +
                          int(!options.timeDemo.empty());
    if (demoModes > 1) return "--record, --playdemo and --timedemo exclude each other";
    if (!options.stateDump.empty() && options.playDemo.empty() && options.timeDemo.empty())
        return "--statdump goes with --playdemo or --timedemo";
    return {};
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLineResult result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::string_view value;
        bool valueGiven = false;
        if (const size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            valueGiven = true;
        }
        const OptionSpec* option = FindOption(name);
        if (!option) {
            result.error = "unknown option '" + std::string(arguments[i]) + "'";
            return result;
        }
        if (option->takes == Takes::Nothing && valueGiven) {
            result.error = std::string(name) + " takes no value";
            return result;
        }
        if (option->takes == Takes::Value && !valueGiven) {
            if (i + 1 == arguments.size()) {
                result.error = std::string(name) + " wants a value";
                return result;
            }
            value = arguments[++i];
        }
        if (option->takes == Takes::Value && value.empty()) {
            result.error = std::string(name) + " wants a value";
            return result;
        }
        result.error = Apply(result.options, name, value);
        if (!result.error.empty()) return result;
    }
    result.error = CheckCombination(result.options);
    return result;
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

std::string UsageText(std::string_view programName) {
    std::string text = "Usage: " + std::string(programName) + " [options]\n";
    text += R"(Fly a helicopter through the caves of five levels.

Options:
  -h, --help           show this text and end
      --version        show the name and version and end
      --fullscreen     start in full screen
      --window         start in a window
      --scale N        show the 640 x 480 picture N times as large (as far as it fits)
      --present MODE   surface (no GPU needed) or renderer (SDL's accelerated renderer)
      --volume N       the speaker's volume, 0 to 100
      --mute           start with the speaker silent
      --data DIR       play the game data in DIR
      --record FILE    record every key the game reads into the demo FILE
      --playdemo FILE  replay the demo FILE in the window; a key gives the keyboard back
      --timedemo FILE  replay the demo FILE as fast as it goes, without a window, and time it
      --statdump FILE  with --playdemo or --timedemo: write the game's state after every tick
)";
    return text;
}
