// The whole program run on a headless host with a state dump written into
// memory, for the tests that record and replay demos.
#pragma once

#include <functional>
#include <string>

#include "demo/replay.h"
#include "host/headless_host.h"

struct DumpedRun {
    Demo recorded;        // what a recording started by `begin` kept
    std::string dump;     // one line a tick
    int exitCode = -1;
    std::string failure;  // empty when the program ended by itself with code 0
};

// Binds the run-time to `host`, clears the game state, starts the play
// record, calls `begin` (to start a recording or a replay), and runs the
// program to its end.
DumpedRun RunWithStateDump(HeadlessHost& host, const std::function<void()>& begin);
// The same replaying `demo` on a plain headless host, after checking that it
// was recorded on the data in the current directory.
DumpedRun ReplayWithStateDump(const Demo& demo);
