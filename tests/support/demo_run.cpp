/*
 * Plays the whole program on a headless host and gathers its recording, state dump and ending into
 * one result. A replay first checks the demo against the current data, then takes the same path as
 * any other run. Standard exceptions and nonzero exit codes both become failure text, so callers
 * can test one string.
 */
#include "support/demo_run.h"

#include <cstdio>
#include <cstdlib>

#include "core/game_state.h"
#include "core/main_program.h"
#include "demo/data_checksum.h"
#include "demo/play_record.h"
#include "demo/state_dump.h"
#include "dos/platform.h"

DumpedRun RunWithStateDump(HeadlessHost& host, const std::function<void()>& begin) {
    DumpedRun run;
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* dump = open_memstream(&buffer, &size);
    UsePlatformHost(&host);
    ClearGameState();
    StartPlayRecord();
    begin();
    StartStateDump(dump);
    try {
        run.exitCode = RunHeadless(host, [] { RotorCave(); });
    } catch (const std::exception& failure) {
        run.failure = failure.what();
    }
    if (run.failure.empty()) NoteProgramEnd(run.exitCode);
    StartStateDump(nullptr);
    run.recorded = RecordedDemo();
    UsePlatformHost(nullptr);
    // open_memstream settles buffer and size only on a flush or close, so the dump is copied after
    // this and the buffer then freed.
    std::fclose(dump);
    run.dump.assign(buffer, size);
    std::free(buffer);
    if (run.failure.empty() && run.exitCode != 0)
        run.failure = "the program ended with exit code " + std::to_string(run.exitCode);
    return run;
}

DumpedRun ReplayWithStateDump(const Demo& demo) {
    const std::string wrongData = CheckDemoData(demo);
    if (!wrongData.empty()) {
        DumpedRun run;
        run.failure = "the demo " + wrongData;
        return run;
    }
    HeadlessHost host;
    host.SetIdleLimitMicros(0);
    return RunWithStateDump(host, [&demo] { StartDemoReplay(demo, false); });
}
