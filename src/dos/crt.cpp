// The keyboard buffer, the frame clock that paces the game, Delay and the
// speaker. The text console itself lives in console.cpp. Every look at the
// keyboard and every wait is a poll, counted for demos, which record and
// replay through the keyboard's tap (src/demo/).
#include "dos/crt.h"

#include <algorithm>
#include <array>

#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "dos/platform_internal.h"
#include "host/host.h"

namespace {

// The BIOS keyboard buffer: keystrokes typed while the program is busy wait
// here; one typed into a full buffer is lost.
class KeyBuffer : public KeyboardSink {
public:
    bool Push(Keystroke key) override {
        if (count_ == KeyBufferSize) return false;
        keys_[(first_ + count_) % KeyBufferSize] = key;
        ++count_;
        return true;
    }
    bool Empty() const override { return count_ == 0; }
    Keystroke Pop() {
        Keystroke key = keys_[first_];
        first_ = (first_ + 1) % KeyBufferSize;
        --count_;
        return key;
    }
    void Clear() { first_ = count_ = 0; }

private:
    std::array<Keystroke, KeyBufferSize> keys_{};
    int first_ = 0;
    int count_ = 0;
};

KeyBuffer Keys;
uint64_t Polls = 0;
KeyboardTap* Tap = nullptr;
// The scan code an extended keystroke still owes after ReadKey gave its 0.
bool ScanCodePending = false;
uint8_t PendingScanCode = 0;

uint16_t SoundingTone = 0;

// Longer than the wait before a held key repeats (300 ms).
constexpr uint64_t ReportQuietFrames = 18;

// The 60 Hz frame clock: when the screen was last shown by a frame.
bool FrameShown = false;
uint64_t LastFrameMicros = 0;

bool FrameDue(uint64_t now) { return !FrameShown || now >= LastFrameMicros + MicrosPerFrame; }

void MarkFrame(uint64_t now) {
    FrameShown = true;
    LastFrameMicros = now;
}

// Waits for the rest of the frame when less than one has passed since the
// previous one, as a DOS program waits for the vertical retrace. A frame
// that came late starts the clock again from now instead of hurrying to
// catch up.
void AwaitFrame(Host* host) {
    uint64_t now = host->NowMicros();
    if (FrameDue(now)) {
        MarkFrame(now);
    } else {
        uint64_t due = LastFrameMicros + MicrosPerFrame;
        host->SleepUntil(due);
        MarkFrame(due);
    }
}

// The longest the host is asked to wait for an event at a time.
constexpr uint64_t LongestQuietWaitMicros = 1'000'000;

// Polls still to be answered at once: frames of the clock that passed while
// the host waited for an event.
uint64_t QuietFramesOwed = 0;

// Nothing can change at the next frame but through an event: the screen is
// shown as it stands, no tone sounds and no key waits. A replay types its
// keys by the poll, not through the host, and goes at the clock's pace.
bool Quiet() {
    return FrameShown && SoundingTone == 0 && Keys.Empty() && !ScanCodePending && WindowIsOpen() &&
           ScreenShownAsItStands() && (Tap == nullptr || !Tap->TypesKeysByPoll());
}

// The frames that a wait for an event let pass, when it woke at `woke`: the
// event is handled at the first frame of the clock at or after it, and each
// frame before that is a poll that finds nothing, answered at once. So the
// game makes the same polls, and meets each key at the same one, as if it
// had been woken 60 times a second.
// A frame already due (a slow tick) is taken at once, as ever.
bool WaitForEvent(Host* host) {
    if (FrameDue(host->NowMicros())) return false;
    const uint64_t woke = host->WaitForEvent(LastFrameMicros + LongestQuietWaitMicros);
    const uint64_t frames =
        woke <= LastFrameMicros ? 1 : (woke - LastFrameMicros + MicrosPerFrame - 1) / MicrosPerFrame;
    if (frames <= 1) return false;
    LastFrameMicros += (frames - 1) * MicrosPerFrame;
    QuietFramesOwed = frames - 2;
    return true;
}

// The next frame: the events are handled and the screen is shown. While
// nothing can change but through an event, the host sleeps until one comes
// instead of waking for every frame; the frames it slept through are
// counted.
void NextFrame(Host* host) {
    if (QuietFramesOwed > 0) {
        if (Quiet()) {
            --QuietFramesOwed;
            return;
        }
        // The game did something of its own after all: it is late.
        QuietFramesOwed = 0;
    } else if (Quiet() && WaitForEvent(host)) {
        return;
    }
    AwaitFrame(host);
    PumpHost();
    PresentNow();
}

// A poll begins: counted, and a replay's keys due now put into the buffer.
void BeginKeyboardPoll() {
    ++Polls;
    if (Tap != nullptr) Tap->PollBegins(Polls, Keys);
}

Keystroke TakeKey() {
    Keystroke key = Keys.Pop();
    if (key.character == 0) {
        ScanCodePending = true;
        PendingScanCode = key.scanCode;
    }
    return key;
}

}  // namespace

bool KeyPressed() {
    BeginKeyboardPoll();
    if (Host* host = PlatformHost()) NextFrame(host);
    return ScanCodePending || !Keys.Empty();
}

uint8_t ReadKey() {
    BeginKeyboardPoll();
    if (ScanCodePending) {
        ScanCodePending = false;
        return PendingScanCode;
    }
    Host* host = PlatformHost();
    if (Keys.Empty() && host != nullptr) {
        if (!WindowIsOpen()) {
            // Graphics never started, so there is no window to type into:
            // the host reads a key its own way, and any key does.
            host->WaitKeyWithoutWindow();
            return 13;
        }
        PumpHost();
        // Each frame of the wait is a poll of its own, so that a replay
        // gives the key after as many frames as the player took.
        while (Keys.Empty()) {
            BeginKeyboardPoll();
            NextFrame(host);
        }
    }
    if (Keys.Empty()) return 13;  // no machine behind the run-time at all
    return TakeKey().character;
}

uint8_t UpCase(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

// The wait is exact; the screen goes on being shown at the frame rate
// meanwhile (explosions are drawn between Delays), but a Delay never
// stretches to wait for a frame, so many short Delays stay short.
void Delay(uint16_t units) {
    Host* host = PlatformHost();
    if (host == nullptr) return;
    BeginKeyboardPoll();
    QuietFramesOwed = 0;
    host->NoteDelay(units);
    uint64_t end = host->NowMicros() + uint64_t(units) * MicrosPerDelayUnit;
    for (;;) {
        uint64_t now = host->NowMicros();
        if (now >= end) return;
        if (FrameDue(now)) {
            MarkFrame(now);
            PumpHost();
            PresentNow();
        }
        host->SleepUntil(std::min(end, LastFrameMicros + MicrosPerFrame));
    }
}

void Sound(uint16_t hz) {
    SoundingTone = hz;
    if (Host* host = PlatformHost()) host->SetTone(hz);
}

// Silence when the speaker is silent already changes nothing, and the host
// hears nothing of it.
void NoSound() {
    if (SoundingTone != 0) Sound(0);
}

uint16_t SoundingHz() { return SoundingTone; }

// --- The run-time's own use.

void ResetCrt() {
    Keys.Clear();
    ScanCodePending = false;
    PendingScanCode = 0;
    NoSound();
    FrameShown = false;
    LastFrameMicros = 0;
    QuietFramesOwed = 0;
    Polls = 0;
    Tap = nullptr;
}

void UseKeyboardTap(KeyboardTap* tap) { Tap = tap; }

uint64_t KeyboardPolls() { return Polls; }

void NoteProgramEnd() {
    if (Tap != nullptr) Tap->ProgramEnds(Polls);
}

void PresentNow() {
    Host* host = PlatformHost();
    if (host == nullptr || !WindowIsOpen()) return;
    uint32_t rgb[16];
    if (GraphicsShown()) {
        CurrentPaletteRgb(rgb);
        host->Present(ScreenPixels(), rgb, RowsDrawnSinceShown());
        NoteScreenPresented();
        return;
    }
    static std::array<uint8_t, ScreenWidth * ScreenHeight> consolePicture;
    RenderConsole(consolePicture.data());
    PaletteType text = GetDefaultPalette();
    for (int i = 0; i < 16; ++i) rgb[i] = HardwareColorRgb(uint8_t(text.Colors[i]));
    host->Present(consolePicture.data(), rgb, nullptr);
    NoteConsolePresented();
}

// A DOS screen kept the report after the program had ended; here the
// window closes when the program ends, so the report waits for the player.
// The player flies into a broken screen holding an arrow key: keys keep
// coming from before the report, and one counts only once the keyboard has
// been still for a moment.
void ShowReportUntilKey() {
    Host* host = PlatformHost();
    if (host == nullptr) return;
    NoSound();
    if (!WindowIsOpen()) {
        host->WaitKeyWithoutWindow();
        return;
    }
    RestoreCrtMode();
    Keys.Clear();
    ScanCodePending = false;
    // Counted in frames, each a poll: a demo replays the key that ended the
    // report at the frame it came, and the quiet before it is the same.
    uint64_t quietFrames = 0;
    for (;;) {
        BeginKeyboardPoll();
        AwaitFrame(host);
        host->PumpEvents(Tap != nullptr ? Tap->HostTypesInto(Keys) : Keys);
        if (host->QuitRequested()) {
            if (Tap != nullptr) Tap->HostQuit(Polls);
            return;
        }
        PresentNow();
        if (Keys.Empty()) {
            ++quietFrames;
            continue;
        }
        if (quietFrames >= ReportQuietFrames) return;
        Keys.Clear();
        quietFrames = 0;
    }
}

void PumpHost() {
    Host* host = PlatformHost();
    if (host == nullptr) return;
    host->PumpEvents(Tap != nullptr ? Tap->HostTypesInto(Keys) : Keys);
    if (host->QuitRequested()) {
        if (Tap != nullptr) Tap->HostQuit(Polls);
        Halt(0);
    }
}
