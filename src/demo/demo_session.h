// The files of a demo session, as the command line names them: the demo
// recorded or replayed and the state dump. The desktop and the page open
// them the same way, before anything is shown, begin them with the program
// and close them at its end.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "demo/demo_file.h"

class Host;

// The files a command line names (empty: none): the demo to record, the one
// to replay (--playdemo or --timedemo) and the state dump.
struct DemoFileNames {
    std::string record;
    std::string replay;
    std::string dump;
};

struct DemoFiles {
    std::FILE* record = nullptr;  // --record
    std::optional<Demo> replay;   // --playdemo or --timedemo
    std::FILE* dump = nullptr;    // --statdump
    std::string recordPath, dumpPath;  // their names, for the messages
};

// Reads and checks the demo to replay and opens the files to write; a file
// to write that is one the run reads (the demo, a game data file) is
// refused before anything is written. The message for the first that fails
// (the program then ends with it), or empty.
std::string OpenDemoFiles(const DemoFileNames& names, DemoFiles& files);
// Binds the run-time to `host`; the play record, the recording or the
// replay and the dump begin with the program.
void StartDemoFiles(Host& host, DemoFiles& files, bool playerMayTakeOver);
// The program ended with `exitCode`: the dump gets its last line and stops,
// and the files are closed. What went wrong writing them (the disk full,
// the device gone), or empty.
std::string CloseDemoFiles(DemoFiles& files, int exitCode);
