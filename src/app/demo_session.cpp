/*
 * Carries the demo and state dump files through a run: opened and checked first, then handed to
 * the recorder, replayer and dumper once there is a host, and closed at the end with any write
 * failure reported. DemoFiles holds the open files and their paths between the three calls.
 */
#include "app/demo_session.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/data_checksum.h"
#include "core/state_dump.h"
#include "display/platform.h"

std::string OpenDemoFiles(const CommandLine& options, DemoFiles& files) {
    const std::string& replay = options.playDemo.empty() ? options.timeDemo : options.playDemo;
    if (!replay.empty()) {
        Demo demo;
        // The demo is read and checked before any output is opened, because mode "w" empties a
        // file at once; a refused demo thus leaves existing outputs untouched.
        if (std::string error = ReadDemoFile(replay, demo); !error.empty()) return error;
        if (std::string error = CheckDemoData(demo); !error.empty())
            return "the demo " + replay + " " + error;
        files.replay = std::move(demo);
    }
    files.recordPath = options.recordDemo;
    files.dumpPath = options.stateDump;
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

namespace {

// Closes a file written to; why it failed, or empty. A write that failed
// on the way (ferror stays set) counts as much as a failed last flush.
std::string Closed(std::FILE*& file, const std::string& what) {
    if (file == nullptr) return {};
    // errno is saved at once, before later calls can change it. ferror gives no reason, so EIO
    // stands in for it.
    int error = std::fflush(file) != 0 ? errno : 0;
    if (error == 0 && std::ferror(file)) error = EIO;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    file = nullptr;
    return error == 0 ? "" : what + " could not be written: " + std::strerror(error);
}

}  // namespace

std::string CloseDemoFiles(DemoFiles& files) {
    // Detaches the dump before its file is closed.
    StartStateDump(nullptr);
    const std::string record = Closed(files.record, "the demo " + files.recordPath);
    const std::string dump = Closed(files.dump, "the state dump " + files.dumpPath);
    // Both files are closed by now; if both failed, only the demo's error is returned.
    return record.empty() ? dump : record;
}
