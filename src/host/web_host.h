// The web host: the game in a browser page. Frames go to the page's canvas,
// keys come from its keyboard events with the PC's own typematic repeat,
// the speaker is a Web Audio square wave, and every wait gives the browser
// its turn (the program is built with Asyncify, so a wait is a real sleep
// of the page's event loop). The page's side is web/web_host.js.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/pause.h"
#include "host/volume.h"
#include "host/web_keys.h"

class WebHost : public Host {
public:
    WebHost();

    bool OpenWindow() override;
    void CloseWindow() override;
    void Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) override;
    uint64_t NowMicros() override;
    void SleepUntil(uint64_t micros) override;
    uint64_t WaitForEvent(uint64_t micros) override;
    void PumpEvents(KeyboardSink& keys) override;
    bool QuitRequested() override { return false; }
    void WaitKeyWithoutWindow() override;
    void SetTone(uint16_t hz) override;
    void EchoConsole(std::string_view utf8) override;
    void NoteHalt(uint16_t code) override;

private:
    // Takes the page's keyboard events: keys and their repeats into `typed_`.
    void TakeKeyEvents();
    void TakeKeyEvent(int kind, std::string_view code, int flags, int control, uint64_t at);
    // A touch control or a pad's button pressed or let go, typing `key`,
    // held at `place`.
    void PadLikeKey(bool down, KeyCode key, int32_t place, uint64_t at);
    // The page's gamepads, read as the window reads its own.
    void ReadPads(uint64_t now);
    void PadKey(bool down, KeyCode key, int32_t place, uint64_t at);
    void QueueRepeats(uint64_t now);
    void QueueKey(KeyCode key, uint16_t modifiers);
    uint64_t MicrosOfPageTime(double pageMillis) const;
    void ChangedColumns(const uint8_t* pixels, int first, int last, int& left, int& right) const;
    // The page's clock; the game's (NowMicros) stands still while paused.
    uint64_t HostMicros() const;
    // The page hidden or its window left: the game stands still, with the
    // window's pause note over the picture, until the page has the keys
    // again or a key is pressed.
    void StartPause();
    void EndPause();
    void HoldWhilePaused();
    // The speaker's volume (0 to 100), stepped by F9 and F10 or set by the
    // page's slider; the page keeps it.
    void SetVolume(int volume, bool showNote);

    double startMillis_ = 0;
    bool canSleepBriefly_ = false;  // the page has a task scheduler
    bool open_ = false;
    std::vector<uint8_t> shown_ = std::vector<uint8_t>(PictureWidth * PictureHeight);
    uint32_t shownRgb_[16] = {};
    bool shownValid_ = false;
    TypedKeys typed_;
    TypematicKey held_;
    uint16_t modifiers_ = 0;  // as the last keyboard event had them
    HostPause pause_;
    int volume_ = DefaultVolume;
    struct Pad {
        int buttons = 0;      // as last read
        KeyCode stickKey = 0; // the arrow the left stick holds
    };
    std::array<Pad, 4> pads_{};
};
