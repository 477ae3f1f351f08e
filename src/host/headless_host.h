// The host without a window: a virtual clock that every wait advances at
// once, a scripted keyboard, and logs of what the program showed and
// sounded. The tests run the game on it, and so does --timedemo, with no
// keys at all, as fast as the game goes.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

// The script ran out while the program was still waiting for keys.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HeadlessHost : public Host {
public:
    struct ToneChange {
        uint64_t micros;
        uint16_t hz;  // 0: silence
    };
    struct PaletteChange {
        uint64_t micros;
        uint32_t rgb[16];
    };
    struct DelayCall {
        uint64_t micros;  // when the Delay began
        uint16_t units;
    };

    HeadlessHost();

    // --- The script. Keys are typed one at a time, each when the program
    // looks at an empty keyboard buffer, in the order given.
    void Type(uint8_t character);                 // a character key
    void TypeExtended(uint8_t scanCode);          // 0, then its scan code
    void TypeText(std::string_view characters);   // several character keys
    // Keys typed all at once at the next look, whatever the buffer holds
    // (those beyond its 15 places are dropped, as on the PC).
    void TypeBurst(const std::vector<Keystroke>& keys);
    // The keys after this one are typed only once `micros` of virtual time
    // have passed since the previous key was typed.
    void WaitMicros(uint64_t micros);
    // How long the program may go on after the last key of the script was
    // typed, while it still looks at the keyboard, before the scenario fails
    // with ScriptExhausted (virtual time; default 60 s). 0 means for ever.
    void SetIdleLimitMicros(uint64_t micros);
    bool ScriptDone() const;
    // The player closes the window at this point of the script (the wait
    // before it counts as for a key); the program then ends with Halt(0) at
    // its next look at the keyboard.
    void TypeWindowClose();
    // The window is closed now, whatever the script says.
    void RequestQuit();

    // --- The machine.
    void SetWindowAvailable(bool available);  // false: graphics cannot start
    // Whether the host waits for its next scripted key as a window waits for
    // an event (off by default: it answers at once, as a host that cannot
    // wait does).
    void SetWaitsForEvents(bool waits) { waitsForEvents_ = waits; }
    bool WindowOpen() const;
    // Called at the start of every Delay, before the wait: tests look at the
    // screen there (an explosion frame, for instance).
    std::function<void(uint16_t units)> onDelay;

    // --- The logs.
    const std::vector<ToneChange>& Tones() const;
    const std::vector<PaletteChange>& Palettes() const;
    const std::vector<DelayCall>& Delays() const;
    int Presents() const;
    // When each frame was shown, and each piece of console text written.
    struct ConsoleText {
        uint64_t micros;
        std::string utf8;
    };
    const std::vector<uint64_t>& PresentTimes() const;
    const std::vector<ConsoleText>& ConsoleLog() const;
    // The colour (0xRRGGBB) the last frame presented showed at (x, y); 0
    // before the first frame and outside the picture.
    uint32_t ShownRgbAt(int x, int y) const;
    // Keep a copy of every frame shown, for ShownRgbAt (off by default: it
    // costs a 300 KB copy a frame).
    void KeepShownFrames(bool keep) {
        keepShown_ = keep;
        shownPixels_.clear();
    }
    // Keep the logs above (on by default). A timed demo keeps none: a demo
    // of days of play would otherwise fill the memory with them.
    void KeepLogs(bool keep) { keepLogs_ = keep; }
    std::string ConsoleOutput() const;  // UTF-8, everything echoed
    uint64_t Now() const;
    // The tone sounding now (0: silence).
    uint16_t Tone() const;
    void ClearLogs();

    // --- Host.
    bool OpenWindow() override;
    void CloseWindow() override;
    void Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) override;
    uint64_t NowMicros() override;
    void SleepUntil(uint64_t micros) override;
    uint64_t WaitForEvent(uint64_t micros) override;
    void PumpEvents(KeyboardSink& keys) override;
    bool QuitRequested() override;
    void WaitKeyWithoutWindow() override;
    void SetTone(uint16_t hz) override;
    void EchoConsole(std::string_view utf8) override;
    void NotePalette(const uint32_t rgb[16]) override;
    void NoteDelay(uint16_t units) override;

private:
    struct ScriptItem {
        std::vector<Keystroke> keys;  // one key, or a burst
        bool burst = false;
        bool closeWindow = false;
        uint64_t waitBefore = 0;
    };
    void TypeBurstOrKey(const std::vector<Keystroke>& keys, bool burst);
    void FlushTrailingWait();
    bool NextKeyDue() const;
    void CheckIdle(bool bufferEmpty);

    std::vector<ScriptItem> script_;
    size_t next_ = 0;
    uint64_t pendingWait_ = 0;
    uint64_t lastTyped_ = 0;
    uint64_t idleLimit_ = 60'000'000;
    bool quitRequested_ = false;
    uint64_t now_ = 0;
    bool windowAvailable_ = true;
    bool waitsForEvents_ = false;
    bool windowOpen_ = false;
    uint16_t tone_ = 0;
    int presents_ = 0;
    std::vector<uint64_t> presentTimes_;
    std::vector<ConsoleText> consoleLog_;
    bool keepLogs_ = true;
    bool keepShown_ = false;
    std::vector<uint8_t> shownPixels_;
    uint32_t shownRgb_[16] = {};
    std::vector<ToneChange> tones_;
    std::vector<PaletteChange> palettes_;
    std::vector<DelayCall> delays_;
    std::string console_;
};

// Runs `program` (the game's entry, or any part of the game) on `host`
// until it returns or ends through Halt: from the run-time's power-on state
// when the run-time was bound to another host (or none), otherwise as the
// caller has set it up since binding it.
// Returns the exit code (-1 when `program` returned by itself). A script
// that runs out throws ScriptExhausted.
int RunHeadless(HeadlessHost& host, const std::function<void()>& program);
