// The golden demos: short games on small data sets that the tests write,
// each played by a scripted pilot, recorded, and checked in with the state
// dump its replay must give (tests/demo/<name>.demo and <name>.dump).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "demo/replay.h"
#include "support/demo_run.h"

struct GoldenDemo {
    const char* name;
    const char* shows;        // what the demo holds in place
    void (*writeData)();      // the data set, into the current directory
    const char* pilot;        // the pilot's script (pilot.h)
};

const std::vector<GoldenDemo>& GoldenDemos();
// A demo by its name in test output.
inline void PrintTo(const GoldenDemo& golden, std::ostream* out) { *out << golden.name; }
const GoldenDemo* FindGoldenDemo(const std::string& name);

// One run of the whole program on the headless host in a scratch directory
// holding the demo's data: the demo recorded (or replayed) and the dump.
DumpedRun RecordGolden(const GoldenDemo& golden);
// `dataWritten`, when given, is called once the data set is in place.
DumpedRun ReplayGolden(const GoldenDemo& golden, const Demo& demo,
                       const std::function<void()>& dataWritten = {});

// Empty when the dumps are the same; otherwise the first tick that differs
// and each differing field, expected and replayed side by side.
std::string CompareDumps(const std::string& demoName, const std::string& expected, const std::string& replayed);

// The checked-in files.
std::string ReadTextFile(const std::string& path);
bool WriteTextFile(const std::string& path, const std::string& text);
