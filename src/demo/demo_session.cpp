#include "demo/demo_session.h"

#include <utility>

#include "demo/data_checksum.h"
#include "demo/state_dump.h"
#include "dos/platform.h"

std::string OpenDemoFiles(const CommandLine& options, DemoFiles& files) {
    const std::string& replay = options.playDemo.empty() ? options.timeDemo : options.playDemo;
    if (!replay.empty()) {
        Demo demo;
        if (std::string error = ReadDemoFile(replay, demo); !error.empty()) return error;
        if (std::string error = CheckDemoData(demo); !error.empty())
            return "the demo " + replay + " " + error;
        files.replay = std::move(demo);
    }
    if (!options.recordDemo.empty() && !(files.record = std::fopen(options.recordDemo.c_str(), "w")))
        return "cannot write the demo " + options.recordDemo;
    if (!options.stateDump.empty() && !(files.dump = std::fopen(options.stateDump.c_str(), "w")))
        return "cannot write the state dump " + options.stateDump;
    return {};
}

void StartDemoFiles(Host& host, DemoFiles& files, bool playerMayTakeOver) {
    UsePlatformHost(&host);
    if (files.record) StartDemoRecording(GameDataChecksum(), files.record);
    if (files.replay) StartDemoReplay(*files.replay, playerMayTakeOver);
    StartStateDump(files.dump);
}

void CloseDemoFiles(DemoFiles& files) {
    StartStateDump(nullptr);
    if (files.record) std::fclose(files.record);
    if (files.dump) std::fclose(files.dump);
    files.record = files.dump = nullptr;
}
