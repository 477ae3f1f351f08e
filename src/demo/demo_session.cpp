#include "demo/demo_session.h"

#include <utility>

#include "demo/data_checksum.h"
#include "demo/play_record.h"
#include "demo/replay.h"
#include "demo/state_dump.h"
#include "dos/platform.h"

std::string OpenDemoFiles(const DemoFileNames& names, DemoFiles& files) {
    const std::string& replay = names.replay;
    if (!replay.empty()) {
        Demo demo;
        if (std::string error = ReadDemoFile(replay, demo); !error.empty()) return error;
        if (std::string error = CheckDemoData(demo); !error.empty())
            return "the demo " + replay + " " + error;
        files.replay = std::move(demo);
    }
    if (!names.record.empty() && !(files.record = std::fopen(names.record.c_str(), "w")))
        return "cannot write the demo " + names.record;
    if (!names.dump.empty() && !(files.dump = std::fopen(names.dump.c_str(), "w")))
        return "cannot write the state dump " + names.dump;
    return {};
}

void StartDemoFiles(Host& host, DemoFiles& files, bool playerMayTakeOver) {
    UsePlatformHost(&host);
    StartPlayRecord();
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
