// Recording and replaying demos: the run-time hands the host's keys to the
// tap here at every poll.
#include "demo/replay.h"

#include <cerrno>
#include <string>

#include "dos/dos.h"
#include "dos/platform.h"
#include "host/host.h"

namespace {

enum class Mode { Off, Recording, Replaying };

Mode CurrentMode = Mode::Off;
Demo Recorded;
std::FILE* RecordingFile = nullptr;
Demo Replayed;
size_t NextEvent = 0;
bool PlayerMayTakeOver = false;
ReplayState Replay = ReplayState::Off;
KeyboardSink* Buffer = nullptr;

int RecordingError = 0;

// Each line goes to the disk as it comes, so that a recording cut off keeps
// every key. The first failure is kept for the message at the end.
void WriteRecordingLine(const std::string& line) {
    if (RecordingFile == nullptr) return;
    if ((std::fputs((line + "\n").c_str(), RecordingFile) < 0 || std::fflush(RecordingFile) != 0) &&
        RecordingError == 0)
        RecordingError = errno != 0 ? errno : EIO;
}

void Record(const DemoEvent& event) {
    Recorded.events.push_back(event);
    WriteRecordingLine(DemoEventLine(event));
}

// Every keystroke the host types is noted with the poll it came at.
class RecordingKeyboard : public KeyboardSink {
public:
    bool Push(Keystroke key) override {
        if (!Buffer->Push(key)) return false;  // lost in a full buffer: never read
        Record({KeyboardPolls(), false, key});
        return true;
    }
    bool Empty() const override { return Buffer->Empty(); }
};

void StopTapping() {
    CurrentMode = Mode::Off;
    UseKeyboardTap(nullptr);
}

void HandOver(std::string_view why) {
    Replay = ReplayState::TakenOver;
    StopTapping();
    if (Host* host = PlatformHost()) host->EchoConsole(std::string("\nrotorcave: ") + std::string(why) + "\n");
}

// The host's keys while a demo plays: the first one the player types ends
// the replay and is not passed on; without a player they are ignored.
class ReplayKeyboard : public KeyboardSink {
public:
    bool Push(Keystroke) override {
        if (PlayerMayTakeOver) HandOver("the demo replay ended at a key of yours; the keyboard is yours now");
        return true;
    }
    bool Empty() const override { return Buffer->Empty(); }
};

RecordingKeyboard TheRecordingKeyboard;
ReplayKeyboard TheReplayKeyboard;

// The replay has nothing more to give: with a player, the keyboard is
// theirs; without one, the run ends with `why`.
template <class Ending>
void EndReplay(const std::string& why) {
    if (PlayerMayTakeOver) {
        HandOver(why + "; the keyboard is yours now");
        return;
    }
    StopTapping();
    Replay = ReplayState::Finished;
    throw Ending(why);
}

// The replay has gone past the poll at which the recorded program ended.
void WentAstray() {
    EndReplay<DemoWentAstray>("the demo ended at poll " + std::to_string(Replayed.endPoll) +
                              " but the game went on: it did not play as it was recorded");
}

// The replay has played every line of a demo that lacks its end line.
void CutShort() {
    EndReplay<DemoCutShort>("the demo stops at poll " + std::to_string(Replayed.endPoll) +
                            " without its end line: it was cut short, and has played as far as it goes");
}

void FeedDueEvents(uint64_t poll, KeyboardSink& buffer) {
    while (NextEvent < Replayed.events.size() && Replayed.events[NextEvent].poll <= poll) {
        const DemoEvent& event = Replayed.events[NextEvent++];
        if (event.quit) {
            Replay = ReplayState::Finished;
            Halt(0);
        }
        buffer.Push(event.key);
    }
    if (poll <= Replayed.endPoll) return;
    if (!Replayed.cutShort) WentAstray();
    // The last key of a demo cut short is given its time to be read.
    if (buffer.Empty()) CutShort();
}

// Where the run-time calls in while a demo is recorded or replayed.
class DemoTap : public KeyboardTap {
public:
    void PollBegins(uint64_t poll, KeyboardSink& buffer) override {
        if (CurrentMode == Mode::Replaying) FeedDueEvents(poll, buffer);
    }
    KeyboardSink& HostTypesInto(KeyboardSink& buffer) override {
        Buffer = &buffer;
        if (CurrentMode == Mode::Recording) return TheRecordingKeyboard;
        if (CurrentMode == Mode::Replaying) return TheReplayKeyboard;
        return buffer;
    }
    void HostQuit(uint64_t poll) override {
        if (CurrentMode == Mode::Recording) Record({poll, true, {0, 0}});
    }
    bool TypesKeysByPoll() const override { return Replay == ReplayState::Running; }
    void ProgramEnds(uint64_t polls) override {
        if (CurrentMode != Mode::Recording) return;
        Recorded.endPoll = polls;
        WriteRecordingLine(DemoEndLine(polls));
        StopTapping();
    }
};

DemoTap TheTap;

}  // namespace

void StartDemoRecording(uint32_t dataChecksum, std::FILE* out) {
    CurrentMode = Mode::Recording;
    Recorded = Demo{};
    Recorded.dataChecksum = dataChecksum;
    RecordingFile = out;
    RecordingError = 0;
    WriteRecordingLine(DemoHeaderLine(dataChecksum));
    UseKeyboardTap(&TheTap);
}

const Demo& RecordedDemo() { return Recorded; }

int RecordingWriteError() { return RecordingError; }

void StartDemoReplay(const Demo& demo, bool playerMayTakeOver) {
    CurrentMode = Mode::Replaying;
    Replayed = demo;
    NextEvent = 0;
    PlayerMayTakeOver = playerMayTakeOver;
    Replay = ReplayState::Running;
    UseKeyboardTap(&TheTap);
}

ReplayState DemoReplayState() { return Replay; }
