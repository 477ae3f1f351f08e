// The golden demos' own tool:
//   golden_demos record DIR        records every golden demo into DIR
//                                  (<name>.demo, <name>.dump), replays
//                                  each and checks the replay's dump
//   golden_demos fixture NAME DIR  writes the data set of one demo into DIR
//   golden_demos list              the demos and what each shows
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "dos/data_dir.h"
#include "golden.h"
#include "support/test_support.h"

namespace {

// Demos that match are recorded, replayed from that recording and written out; an empty `only`
// matches them all. A failure turns the result to 1 but the loop goes on, so one run reports every
// demo in trouble.
int Record(const std::string& dir, const std::string& only) {
    int failed = 0;
    for (const GoldenDemo& golden : GoldenDemos()) {
        if (!only.empty() && only != golden.name) continue;
        const DumpedRun recorded = RecordGolden(golden);
        if (!recorded.failure.empty()) {
            std::fprintf(stderr, "%s: %s\n", golden.name, recorded.failure.c_str());
            failed = 1;
        }
        // The replay takes the recording from memory, not from the .demo file, which is written
        // further down.
        const DumpedRun replayed = ReplayGolden(golden, recorded.recorded);
        const std::string difference = CompareDumps(golden.name, recorded.dump, replayed.dump);
        if (!replayed.failure.empty() || !difference.empty()) {
            std::fprintf(stderr, "%s: the replay differs from the recording: %s%s\n", golden.name,
                         replayed.failure.c_str(), difference.c_str());
            failed = 1;
        }
        const std::string base = dir + "/" + golden.name;
        // A failure above does not stop the writing, so look at the exit status before using the
        // files.
        WriteTextFile(base + ".demo", DemoText(recorded.recorded));
        WriteTextFile(base + ".dump", recorded.dump);
        // Ticks are counted as line ends in the dump, which holds as long as a tick takes exactly
        // one line.
        std::printf("%s: %zu keys, %zu ticks\n", golden.name, recorded.recorded.events.size(),
                    size_t(std::count(recorded.dump.begin(), recorded.dump.end(), '\n')));
    }
    return failed;
}

int Fixture(const std::string& name, const std::string& dir) {
    const GoldenDemo* golden = FindGoldenDemo(name);
    if (!golden) {
        std::fprintf(stderr, "golden_demos: no demo %s\n", name.c_str());
        return 2;
    }
    std::filesystem::create_directories(dir);
    // writeData takes no path and writes into the current folder, so the folder must exist and be
    // entered first.
    ChangeFolder(dir);
    golden->writeData();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "record") == 0) {
        // Made absolute before any demo runs, so that a later change of the current folder cannot
        // move the output.
        const std::string dir = std::filesystem::absolute(argv[2]).string();
        return Record(dir, argc >= 4 ? argv[3] : "");
    }
    if (argc == 4 && std::strcmp(argv[1], "fixture") == 0) return Fixture(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const GoldenDemo& golden : GoldenDemos()) std::printf("%s\t%s\n", golden.name, golden.shows);
        return 0;
    }
    std::fprintf(stderr, "usage: golden_demos record DIR [NAME] | fixture NAME DIR | list\n");
    return 2;
}
