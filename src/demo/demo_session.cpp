#include "demo/demo_session.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/data_files.h"
#include "demo/data_checksum.h"
#include "demo/play_record.h"
#include "demo/replay.h"
#include "demo/state_dump.h"
#include "dos/dos.h"
#include "dos/platform.h"

namespace {

bool SameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An output that already stands as one of the files the run reads (the
// demo replayed, a game data file) is refused before anything is written:
// opening it to write would empty it.
std::string OneOfTheInputs(const std::string& output, const std::string& replay) {
    struct stat about {};
    if (output.empty() || stat(output.c_str(), &about) != 0) return {};
    if (!replay.empty() && SameFile(about, replay))
        return output + " is the demo being replayed; it is not written over";
    for (const std::string& name : DataFile::All()) {
        if (!SameFile(about, HostPath(name))) continue;
        std::string why = output;
        why += " is the game's ";
        why += name;
        return why + "; it is not written over";
    }
    return {};
}

// Closes a file written to; why it failed, or empty. A write that failed
// on the way (ferror stays set) counts as much as a failed last flush.
std::string Closed(std::FILE*& file, const std::string& what, int earlierError = 0) {
    if (file == nullptr) return {};
    int error = earlierError;
    if (std::fflush(file) != 0 && error == 0) error = errno;
    if (error == 0 && std::ferror(file)) error = EIO;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    file = nullptr;
    return error == 0 ? "" : what + " could not be written: " + std::strerror(error);
}

}  // namespace

std::string OpenDemoFiles(const DemoFileNames& names, DemoFiles& files) {
    const std::string& replay = names.replay;
    if (!replay.empty()) {
        Demo demo;
        if (std::string error = ReadDemoFile(replay, demo); !error.empty()) return error;
        if (std::string error = CheckDemoData(demo); !error.empty())
            return "the demo " + replay + " " + error;
        files.replay = std::move(demo);
    }
    files.recordPath = names.record;
    files.dumpPath = names.dump;
    for (const std::string* output : {&names.record, &names.dump}) {
        if (std::string error = OneOfTheInputs(*output, replay); !error.empty()) return error;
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

std::string CloseDemoFiles(DemoFiles& files, int exitCode) {
    NoteProgramEnd(exitCode);
    StartStateDump(nullptr);
    const std::string record = Closed(files.record, "the demo " + files.recordPath, RecordingWriteError());
    const std::string dump = Closed(files.dump, "the state dump " + files.dumpPath);
    return record.empty() ? dump : record;
}
