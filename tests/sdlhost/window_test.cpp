// The window host on SDL's invisible offscreen driver, and without any
// display at all. Each case runs in a child process of its own, so SDL and
// the environment of one never reach another.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/sdl_host.h"

namespace {

class RecordingSink : public KeyboardSink {
public:
    // Never refuses a key, so a missing keystroke cannot come from a full sink.
    bool Push(Keystroke key) override {
        keys.push_back(key);
        return true;
    }
    bool Empty() const override { return keys.empty(); }
    std::vector<Keystroke> keys;
};

// Ends the child with the exit code its EXPECT_EXIT looks for. _Exit runs no destructors or atexit
// handlers, so SDL's teardown cannot alter the result, and stderr is flushed by hand first.
[[noreturn]] void Finish(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

// Must run before the host starts SDL, which reads these variables when it picks its drivers. The
// 1 overwrites values inherited from the caller's environment.
void UseOffscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Queues a key event as the desktop would; the host gets it at the next PumpEvents. `repeat` marks
// a repeat made by the desktop, not one made by the host.
void PushKey(uint32_t type, SDL_Keycode key, uint16_t modifiers, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void OpensOnTheOffscreenDriverWhenAskedForChild() {
    UseOffscreenDriver();
    SdlHost host;
    if (!host.OpenWindow()) Finish(false, "OpenWindow");
    static uint8_t pixels[640 * 480];
    for (int i = 0; i < 640 * 480; ++i) pixels[i] = static_cast<uint8_t>(i % 17);
    const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA};
    host.Present(pixels, rgb);
    host.SetTone(1000);
    host.SetTone(0);
    host.CloseWindow();
    Finish(true, "");
}

TEST(SdlWindow, OpensOnTheOffscreenDriverWhenAskedFor) {
    EXPECT_EXIT(OpensOnTheOffscreenDriverWhenAskedForChild(), ::testing::ExitedWithCode(0), "");
}

void NoDisplayMeansNoWindowChild() {
    // With no driver named and neither an X11 nor a Wayland display to find, whatever SDL falls
    // back on must not pass for a window.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlHost host;
    Finish(!host.OpenWindow(), "a window opened without a display");
}

TEST(SdlWindow, NoDisplayMeansNoWindow) {
    EXPECT_EXIT(NoDisplayMeansNoWindowChild(), ::testing::ExitedWithCode(0), "");
}

void KeysArriveOnceAndRepeatOnlyAsThePcRepeatsChild() {
    UseOffscreenDriver();
    SdlHost host;
    if (!host.OpenWindow()) Finish(false, "OpenWindow");
    RecordingSink sink;
    // Drains whatever opening the window queued, so that only the keys pushed below are counted.
    host.PumpEvents(sink);
    sink.keys.clear();

    // The desktop's own repeats and Alt+Enter type nothing.
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_x, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_x, KMOD_NONE, true);
    PushKey(SDL_KEYUP, SDLK_x, KMOD_NONE);
    host.PumpEvents(sink);
    if (sink.keys.size() != 1 || sink.keys[0].character != 'x') Finish(false, "one x");
    sink.keys.clear();

    // Held for 300 ms: the press and repeats at 250 and 283 ms.
    PushKey(SDL_KEYDOWN, SDLK_UP, KMOD_NONE);
    host.PumpEvents(sink);
    host.SleepUntil(host.NowMicros() + 300'000);
    PushKey(SDL_KEYUP, SDLK_UP, KMOD_NONE);
    host.PumpEvents(sink);
    // Repeats start after 250 ms and follow about every 33 ms. A late wake-up may reach the one
    // due at about 316 ms, so four keys pass as well as three.
    if (sink.keys.size() < 3 || sink.keys.size() > 4) Finish(false, "press and two repeats");
    for (Keystroke key : sink.keys) {
        // Character 0 with scan code 72 is how the PC reports the Up arrow.
        if (key.character != 0 || key.scanCode != 72) Finish(false, "Up repeats as Up");
    }
    sink.keys.clear();
    // 100 ms spans about three repeat periods, so a repeat still running would show.
    host.SleepUntil(host.NowMicros() + 100'000);
    host.PumpEvents(sink);
    Finish(sink.keys.empty(), "no repeats after the key was let go");
}

TEST(SdlWindow, KeysArriveOnceAndRepeatOnlyAsThePcRepeats) {
    EXPECT_EXIT(KeysArriveOnceAndRepeatOnlyAsThePcRepeatsChild(), ::testing::ExitedWithCode(0), "");
}

void TheVolumeKeysAreTheWindowsOwnChild() {
    UseOffscreenDriver();
    SdlHost host;
    // The last choice is the starting volume, and each press moves it by 10: 30, 40, 50, then back
    // to 40.
    host.Choose(WindowChoices{false, 0, 30});
    if (!host.OpenWindow()) Finish(false, "OpenWindow");
    RecordingSink sink;
    host.PumpEvents(sink);
    sink.keys.clear();
    PushKey(SDL_KEYDOWN, SDLK_F12, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_F12, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_F12, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_F12, KMOD_NONE);
    PushKey(SDL_KEYDOWN, SDLK_F11, KMOD_NONE);
    host.PumpEvents(sink);
    if (host.Volume() != 40) Finish(false, "30, up twice and down once, is 40");
    // Held, F11 does not repeat into the game either.
    host.SleepUntil(host.NowMicros() + 300'000);
    // The 300 ms are past the 250 ms delay, so a repeating F11 would by now have typed a key or
    // taken the volume below 40.
    PushKey(SDL_KEYUP, SDLK_F11, KMOD_NONE);
    host.PumpEvents(sink);
    Finish(sink.keys.empty() && host.Volume() == 40, "F11 and F12 never reach the game");
}

TEST(SdlWindow, TheVolumeKeysAreTheWindowsOwn) {
    EXPECT_EXIT(TheVolumeKeysAreTheWindowsOwnChild(), ::testing::ExitedWithCode(0), "");
}

void ClosingTheWindowOrAStopSignalAsksToQuitChild() {
    UseOffscreenDriver();
    SdlHost host;
    volatile std::sig_atomic_t stop = 0;
    host.WatchStopFlag(&stop);
    if (!host.OpenWindow()) Finish(false, "OpenWindow");
    RecordingSink sink;
    host.PumpEvents(sink);
    if (host.QuitRequested()) Finish(false, "quit before anything asked");
    // A plain write stands in for a signal handler; the host must notice it without another
    // PumpEvents.
    stop = 1;
    if (!host.QuitRequested()) Finish(false, "stop flag");
    // Cleared so that the flag itself cannot answer the last check, which is about SDL_QUIT.
    stop = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host.PumpEvents(sink);
    Finish(host.QuitRequested(), "window closed");
}

TEST(SdlWindow, ClosingTheWindowOrAStopSignalAsksToQuit) {
    EXPECT_EXIT(ClosingTheWindowOrAStopSignalAsksToQuitChild(), ::testing::ExitedWithCode(0), "");
}

void KeyWaitWithoutWindowEndsAtTheEndOfInputChild() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Reading /dev/null meets the end of input at once; a wait that ignored it would hang the
    // child instead of failing.
    if (!std::freopen("/dev/null", "r", stdin)) Finish(false, "stdin");
    SdlHost host;
    host.WaitKeyWithoutWindow();
    Finish(true, "");
}

TEST(SdlWindow, KeyWaitWithoutWindowEndsAtTheEndOfInput) {
    EXPECT_EXIT(KeyWaitWithoutWindowEndsAtTheEndOfInputChild(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
