// Binding the run-time to a host, once at start-up (and by each test
// scenario). Game code never calls these.
#pragma once

#include <cstdint>
#include <string_view>

class Host;
class KeyboardSink;

// Puts the run-time in its power-on state on `host`: screen and console
// cleared, graphics off, keyboard empty, speaker silent, no heap blocks.
void UsePlatformHost(Host* host);
Host* PlatformHost();
// The folder both fonts are read from: the `fonts` folder of the game's own
// data, wherever the game was started. Empty: the one this build made. The
// fonts read so far are dropped; power-on keeps the choice.
void UseFontDirectory(std::string_view dir);
// The 640 x 480 colour numbers of the graphics screen (row by row).
const uint8_t* ScreenPixels();

// What stands between the host and the keyboard buffer while a demo is
// recorded or replayed (src/demo/). A poll is every KeyPressed, ReadKey and
// Delay, and every frame a ReadKey waits for its key; the run-time counts
// them from power-on.
class KeyboardTap {
public:
    virtual ~KeyboardTap() = default;
    // Poll number `poll` begins; a replay puts the keystrokes due now into
    // `buffer`.
    virtual void PollBegins(uint64_t poll, KeyboardSink& buffer) = 0;
    // What the host types into, standing in front of `buffer`.
    virtual KeyboardSink& HostTypesInto(KeyboardSink& buffer) = 0;
    // The player closed the window (or the program was asked to stop).
    virtual void HostQuit(uint64_t poll) = 0;
    // The program ends (Halt) after `polls` polls.
    virtual void ProgramEnds(uint64_t polls) = 0;
    // Keys come by the poll, not from the host (a replay): the frames then
    // go at the clock's pace, never slept through while waiting for the
    // host's next event.
    virtual bool TypesKeysByPoll() const { return false; }
};
// From now on (null: none). Power-on takes the tap away.
void UseKeyboardTap(KeyboardTap* tap);
// The polls made since power-on.
uint64_t KeyboardPolls();
