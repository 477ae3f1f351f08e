// What the run-time needs from the machine it runs on. Three hosts
// stand behind it: the SDL window and the browser page for players, and the
// headless host for tests.
// A host knows nothing of the game; it shows frames, delivers keystrokes,
// keeps time and plays the speaker's tone.
#pragma once

#include <cstdint>
#include <string_view>

// The picture a host is shown: 640 x 480 colour numbers, row by row (the
// run-time's graphics screen, or its console drawn in the same size).
constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

// One keystroke as the keyboard buffer holds it: a character, or 0 and a
// scan code for an extended key.
struct Keystroke {
    uint8_t character;
    uint8_t scanCode;
};

// The run-time's keyboard buffer, as a host sees it.
class KeyboardSink {
public:
    virtual ~KeyboardSink() = default;
    // Adds a keystroke; false when the buffer is full and it was dropped.
    virtual bool Push(Keystroke key) = 0;
    virtual bool Empty() const = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Opens (or shows) the window. False when no window can be had.
    virtual bool OpenWindow() = 0;
    virtual void CloseWindow() = 0;
    // Shows a picture of colour numbers through `rgb`, 16 colours as
    // 0xRRGGBB. Called at most once a frame. `rowsDrawn`, when given,
    // holds a flag for each of the 480 rows: a row without one is as it was
    // in the picture of the call before, and need not be looked at.
    virtual void Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) = 0;

    // Microseconds since the host started; never goes backwards.
    virtual uint64_t NowMicros() = 0;
    // Waits until NowMicros() reaches `micros` (at once if it has).
    virtual void SleepUntil(uint64_t micros) = 0;

    // Waits while nothing happens: until an event is pending (a key, the
    // window to be drawn again or closed, a device plugged in), or the host
    // has something of its own to do, or NowMicros() reaches `micros`.
    // Returns NowMicros() then. It takes no event: PumpEvents does. A host
    // that cannot wait so returns at once.
    virtual uint64_t WaitForEvent(uint64_t micros) {
        (void)micros;
        return NowMicros();
    }
    // Handles pending window events and delivers typed keys into `keys`.
    virtual void PumpEvents(KeyboardSink& keys) = 0;
    // The player closed the window or the program was asked to stop.
    virtual bool QuitRequested() = 0;
    // Waits for one key when there is no window (standard input for the
    // window host); returns when a key or the end of input came.
    virtual void WaitKeyWithoutWindow() = 0;

    // The speaker: hz 0 is silence. Placed at the time of the call.
    virtual void SetTone(uint16_t hz) = 0;

    // Console text, UTF-8, as it is written (the window host echoes it to
    // standard output).
    virtual void EchoConsole(std::string_view utf8) = 0;
    // The palette now shown changed (for the headless host's log).
    virtual void NotePalette(const uint32_t rgb[16]) { (void)rgb; }
    // A Delay of this many units begins (for the headless host's log).
    virtual void NoteDelay(uint16_t units) { (void)units; }
    // The program ends now with this code.
    virtual void NoteHalt(uint16_t code) { (void)code; }
};
