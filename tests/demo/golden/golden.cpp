// Recording, replaying and comparing the golden demos.
#include "golden.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/game_state.h"
#include "core/main_program.h"
#include "demo/data_checksum.h"
#include "demo/state_dump.h"
#include "dos/platform.h"
#include "pilot.h"
#include "support/demo_run.h"
#include "support/test_support.h"

namespace {

// name=value fields of a dump line, the tick first.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        // Only the first equals sign splits, so a value may hold more of them, but no spaces. A
        // word without one becomes a name with an empty value.
        const size_t equals = word.find('=');
        if (equals == std::string::npos) fields.emplace_back(word, "");
        else fields.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    return fields;
}

// A newline at the very end adds no empty line, so it makes no difference to a comparison.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string FieldDifferences(const std::string& expected, const std::string& replayed) {
    // Matching by name makes the order of fields irrelevant. Lines that differ only in order or
    // spacing therefore give an empty report, though CompareDumps still says where they part.
    std::map<std::string, std::string> got;
    for (const auto& [name, value] : Fields(replayed)) got[name] = value;
    std::string report;
    for (const auto& [name, value] : Fields(expected)) {
        auto it = got.find(name);
        const std::string other = it == got.end() ? "(missing)" : it->second;
        if (other != value) report += "  " + name + ": expected " + value + ", replayed " + other + "\n";
        // What is left in the map after this loop are the fields that only the replay has.
        if (it != got.end()) got.erase(it);
    }
    for (const auto& [name, value] : got) report += "  " + name + ": expected (missing), replayed " + value + "\n";
    return report;
}

}  // namespace

DumpedRun RecordGolden(const GoldenDemo& golden) {
    // The scratch directory comes before writeData, which writes into the current directory, and
    // has to last until the run is over.
    ScratchDir dir;
    golden.writeData();
    ScriptedPilot pilot(golden.pilot);
    return RunWithStateDump(pilot, [] { StartDemoRecording(GameDataChecksum(), nullptr); });
}

DumpedRun ReplayGolden(const GoldenDemo& golden, const Demo& demo, const std::function<void()>& dataWritten) {
    ScratchDir dir;
    golden.writeData();
    // The hook runs between writing and replaying, so the test can let the files age past its
    // settle time. An empty function must not be called.
    if (dataWritten) dataWritten();
    return ReplayWithStateDump(demo);
}

std::string CompareDumps(const std::string& demoName, const std::string& expected, const std::string& replayed) {
    const std::vector<std::string> want = Lines(expected), got = Lines(replayed);
    for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
        // Both lengths are checked before either line is read, since the loop runs to the end of
        // the longer dump.
        if (i < want.size() && i < got.size() && want[i] == got[i]) continue;
        std::string report = "demo " + demoName + ": the dumps part at line " + std::to_string(i + 1);
        // With three lines expected and two replayed, all equal so far, i is 2 here and the replay
        // ended after 2 ticks.
        if (i >= got.size()) return report + ": the replay ended after " + std::to_string(got.size()) + " ticks, the expected dump goes on to " + std::to_string(want.size()) + "\n";
        if (i >= want.size()) return report + ": the replay goes on past the expected dump's " + std::to_string(want.size()) + " ticks\n";
        // The first field names the tick, so an expected line must hold at least one word.
        report += " (" + Fields(want[i]).front().first + "=" + Fields(want[i]).front().second + ")\n";
        return report + FieldDifferences(want[i], got[i]);
    }
    return {};
}

// Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
// string, which the replay test reports as a missing dump.
std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces an existing file; false when it cannot be opened.
bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// Compares the text, case included. The pointer stays good because the list is static; an unknown
// name gives null.
const GoldenDemo* FindGoldenDemo(const std::string& name) {
    for (const GoldenDemo& golden : GoldenDemos()) {
        if (name == golden.name) return &golden;
    }
    return nullptr;
}
