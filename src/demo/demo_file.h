// The demo file: every keystroke that entered the keyboard buffer, each with
// the keyboard poll at which it came, so that a replay puts it there again
// and the same game follows, whatever the speed of the machine.
//
// A poll is every call of KeyPressed, of ReadKey and of Delay, and every
// frame that a ReadKey waits for its key. The game makes the same polls in
// the same order whenever it is given the same keys at the same polls, so
// counting them places a key without any clock.
#pragma once

#include <cstdint>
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
    // The file stops after a whole line but before its end line: endPoll is
    // then its last event's, and the replay ends there as cut short.
    bool cutShort = false;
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
// and a last line cut in the middle are refused; a file whose lines are all
// whole but that lacks its end line is read as cut short.
std::string ParseDemo(std::string_view text, Demo& demo);
// The same for a file: a plain file of at most 64 MB, read without
// blocking; a folder, a FIFO or a device is refused.
std::string ReadDemoFile(const std::string& path, Demo& demo);
