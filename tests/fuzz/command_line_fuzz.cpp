// Any bytes as a command line (the arguments split at zero bytes): refused
// with a message, or read; what is read, written back as arguments, reads
// the same options again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

// Yields one more argument than there are zero bytes, so empty arguments are kept: "a\0\0b" gives
// "a", "" and "b".
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> arguments;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\0', start);
        // For the last piece end is npos, and the huge count end - start is cut by substr to what
        // remains.
        arguments.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return arguments;
}

// The options as a player would type them, each value after '='.
std::vector<std::string> Arguments(const CommandLine& o) {
    std::vector<std::string> a;
    if (o.help) a.push_back("--help");
    if (o.version) a.push_back("--version");
    // Three states: unset writes nothing, so it stays distinct from an explicit false, written as
    // --window.
    if (o.fullscreen) a.push_back(*o.fullscreen ? "--fullscreen" : "--window");
    // Scale 0 counts as not given, whereas a volume of 0 is still written because volume is
    // optional.
    if (o.scale != 0) a.push_back("--scale=" + std::to_string(o.scale));
    if (!o.present.empty()) a.push_back("--present=" + o.present);
    if (o.volume) a.push_back("--volume=" + std::to_string(*o.volume));
    if (o.mute) a.push_back("--mute");
    const std::pair<const char*, const std::string*> files[] = {
        {"--data=", &o.dataDir},         {"--record=", &o.recordDemo}, {"--playdemo=", &o.playDemo},
        {"--timedemo=", &o.timeDemo}, {"--statdump=", &o.stateDump},
    };
    for (const auto& [name, value] : files) {
        if (!value->empty()) a.push_back(name + *value);
    }
    return a;
}

// A field compared here but not written by Arguments aborts the run once an input sets it.
bool Same(const CommandLine& a, const CommandLine& b) {
    return a.help == b.help && a.version == b.version && a.fullscreen == b.fullscreen && a.scale == b.scale &&
           a.present == b.present && a.volume == b.volume && a.mute == b.mute && a.dataDir == b.dataDir &&
           a.recordDemo == b.recordDemo && a.playDemo == b.playDemo && a.timeDemo == b.timeDemo &&
           a.stateDump == b.stateDump;
}

// The views borrow the strings' storage, so the vector must outlive their use.
std::vector<std::string_view> Views(const std::vector<std::string>& strings) {
    return {strings.begin(), strings.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Empty input means no arguments at all; Split would make one empty argument of it.
    const std::vector<std::string> arguments =
        size == 0 ? std::vector<std::string>{} : Split({reinterpret_cast<const char*>(data), size});
    const CommandLineResult read = ParseCommandLine(Views(arguments));
    if (!read.error.empty()) return 0;
    // The temporary vector from Arguments lives until this full expression ends, so the views hold
    // during the parse.
    const CommandLineResult again = ParseCommandLine(Views(Arguments(read.options)));
    if (!again.error.empty() || !Same(read.options, again.options)) std::abort();
    return 0;
}
