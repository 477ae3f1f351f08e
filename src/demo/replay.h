// Recording and replaying demos at the keyboard buffer, through the
// run-time's keyboard tap.
#pragma once

#include <cstdio>
#include <stdexcept>

#include "demo/demo_file.h"

// Recording from now on (call after UsePlatformHost: power-on ends it, as
// it ends a replay). Each keystroke is kept, and written as a line to `out`
// at once when `out` is not null; the end line follows when the program
// ends through Halt.
void StartDemoRecording(uint32_t dataChecksum, std::FILE* out);
const Demo& RecordedDemo();
// The error number of the first line that could not be written to `out`
// (the disk full, the device gone); 0 when every line was.
int RecordingWriteError();

// Replaying `demo` from now on (call after UsePlatformHost, before the
// game starts). With `playerMayTakeOver`, the first key the player types
// ends the replay and gives the keyboard back; otherwise the host's keys
// are not looked at. The program ends (Halt(0)) where the window was closed
// in the recording.
void StartDemoReplay(const Demo& demo, bool playerMayTakeOver);

enum class ReplayState { Off, Running, TakenOver, Finished };
ReplayState DemoReplayState();

// A replay that goes on past the demo's end without a player to hand over
// to: the game did not do what it did when it was recorded.
struct DemoWentAstray : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A replay without a player that has played a demo cut short to its last line.
struct DemoCutShort : std::runtime_error {
    using std::runtime_error::runtime_error;
};
