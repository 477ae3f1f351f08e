// Demos: every keystroke that entered the keyboard buffer, each with the
// keyboard poll at which it came, so that a replay puts it there again and
// the same game follows, whatever the speed of the machine.
//
// A poll is every call of KeyPressed, of ReadKey and of Delay, and every
// frame that a ReadKey waits for its key. The game makes the same polls in
// the same order whenever it is given the same keys at the same polls, so
// counting them places a key without any clock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

constexpr uint32_t DemoFormatVersion = 1;

struct DemoEvent {
    uint64_t poll;  // counted from 1 at power-on
    bool quit;      // the window was closed (or the program stopped) here
    Keystroke key;  // otherwise the keystroke that entered the buffer
};

struct Demo {
    uint32_t dataChecksum = 0;
    std::vector<DemoEvent> events;  // in the order they came
    uint64_t endPoll = 0;           // the polls made when the program ended
};

// The demo file, as text:
//   rotorcave-demo <version> data <checksum, 8 hex digits>
//   key <poll> <character> <scan code>       one line a keystroke
//   quit <poll>                              the window closed
//   end <poll>                               the last line
std::string DemoHeaderLine(uint32_t dataChecksum);
std::string DemoEventLine(const DemoEvent& event);
std::string DemoEndLine(uint64_t endPoll);
std::string DemoText(const Demo& demo);
// Reads demo text; the message that says what is wrong with it, or empty
// when `demo` holds it. A damaged line, a newer format, lines out of order
// and a file that stops before its end line are all refused.
std::string ParseDemo(std::string_view text, Demo& demo);
// The same for a file; a file that cannot be read is refused too.
std::string ReadDemoFile(const std::string& path, Demo& demo);

// Recording from now on (call after UsePlatformHost). Each keystroke is
// kept, and written as a line to `out` at once when `out` is not null; the
// end line follows when the program ends through Halt.
void StartDemoRecording(uint32_t dataChecksum, std::FILE* out);
const Demo& RecordedDemo();

// Replaying `demo` from now on (call after UsePlatformHost, before the
// game starts). With `playerMayTakeOver`, the first key the player types
// ends the replay and gives the keyboard back; otherwise the host's keys
// are not looked at. The program ends (Halt(0)) where the window was closed
// in the recording.
void StartDemoReplay(const Demo& demo, bool playerMayTakeOver);

enum class ReplayState { Off, Running, TakenOver, Finished };
ReplayState DemoReplayState();
// The polls made since power-on.
uint64_t KeyboardPolls();

// A replay that goes on past the demo's end without a player to hand over
// to: the game did not do what it did when it was recorded.
struct DemoWentAstray : std::runtime_error {
    using std::runtime_error::runtime_error;
};
