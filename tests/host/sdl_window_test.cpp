// The window host on SDL's invisible offscreen driver, and without any
// display at all. Each case runs in a child process of its own, so SDL and
// the environment of one never reach another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/pc_keyboard.h"
#include "host/sdl_host.h"
#include "window_support.h"

namespace {

TEST(SdlWindow, OpensOnTheOffscreenDriverWhenAskedFor) {
    InWindow({}, [](SdlHost& host) {
        static uint8_t pixels[640 * 480];
        for (int i = 0; i < 640 * 480; ++i) pixels[i] = static_cast<uint8_t>(i % 17);
        const uint32_t rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA};
        host.Present(pixels, rgb, nullptr);
        host.SetTone(1000);
        host.SetTone(0);
        host.CloseWindow();
    });
}

TEST(SdlWindow, TheWindowIsNeverSmallerThanThePicture) {
    InWindow(WindowChoices{false, 1, DefaultVolume, {}, false, {}}, [](SdlHost&) {
        SDL_Window* window = SDL_GetWindowFromID(1);
        if (window == nullptr) Finish(false, "the window");
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width != 640 || height != 480) Finish(false, "--scale 1 is 640 x 480");
        SDL_SetWindowSize(window, 300, 200);
        SDL_GetWindowSize(window, &width, &height);
        Finish(width == 640 && height == 480, "shrunk below 640 x 480");
    });
}

TEST(SdlWindow, FullScreenAsChosenAndAsF11AndAltEnterLeaveIt) {
    InWindow(WindowChoices{true, 0, DefaultVolume, {}, false, {}}, [](SdlHost& host) {
        SDL_Window* window = SDL_GetWindowFromID(1);
        if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            Finish(false, "--fullscreen");
        RecordingSink sink;
        PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
        host.PumpEvents(sink);
        if (host.Fullscreen() || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Finish(false, "Alt+Enter back to the window");
        // F11, as on every desktop, both ways; held, it does not repeat.
        PushKey(SDL_KEYDOWN, SDLK_F11, KMOD_NONE);
        host.PumpEvents(sink);
        if (!host.Fullscreen() || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            Finish(false, "F11 to full screen");
        host.SleepUntil(host.NowMicros() + 300'000);
        host.PumpEvents(sink);
        PushKey(SDL_KEYUP, SDLK_F11, KMOD_NONE);
        PushKey(SDL_KEYDOWN, SDLK_F11, KMOD_NONE);
        PushKey(SDL_KEYUP, SDLK_F11, KMOD_NONE);
        host.PumpEvents(sink);
        if (host.Fullscreen()) Finish(false, "F11 back to the window");
        // What the player chose stays known after the window closed.
        host.CloseWindow();
        Finish(!host.Fullscreen() && sink.keys.empty(), "the window's choice after it closed");
    });
}

TEST(SdlWindow, NoDisplayMeansNoWindow) {
    InChild([] {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlHost host;
        Finish(!host.OpenWindow(), "a window opened without a display");
    });
}

// A key held for a while, on the game's clock: the host took the press
// between `pressedFrom` and `pressedBy`, and the release between
// `releasedFrom` and `releasedBy`. A busy machine may hold it longer than
// asked; it types the press and the PC's repeats for as long as it was held.
struct HeldSpell {
    uint64_t pressedFrom, pressedBy, releasedFrom, releasedBy;
    bool Typed(size_t keys) const {
        return keys >= 1 + TypematicRepeatsDue(pressedBy, releasedFrom) &&
               keys <= 1 + TypematicRepeatsDue(pressedFrom, releasedBy);
    }
};

// Takes the press already sent, waits `micros`, lets go with `release`.
HeldSpell HoldFor(SdlHost& host, RecordingSink& sink, uint64_t micros, const std::function<void()>& release) {
    HeldSpell held{};
    held.pressedFrom = host.NowMicros();
    host.PumpEvents(sink);
    held.pressedBy = host.NowMicros();
    host.SleepUntil(held.pressedBy + micros);
    release();
    held.releasedFrom = host.NowMicros();
    host.PumpEvents(sink);
    held.releasedBy = host.NowMicros();
    return held;
}

TEST(SdlWindow, KeysArriveOnceAndRepeatOnlyAsThePcRepeats) {
    InWindow({}, [](SdlHost& host) {
        RecordingSink sink;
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

        // Held for 300 ms: the press and repeats at 250 and 283 ms (and
        // more, as the PC makes them, if the machine is slow to let it go).
        PushKey(SDL_KEYDOWN, SDLK_UP, KMOD_NONE);
        const HeldSpell held = HoldFor(host, sink, 300'000, [] { PushKey(SDL_KEYUP, SDLK_UP, KMOD_NONE); });
        if (!held.Typed(sink.keys.size()) || sink.keys.size() < 3) Finish(false, "press and two repeats");
        for (Keystroke key : sink.keys) {
            if (key.character != 0 || key.scanCode != 72) Finish(false, "Up repeats as Up");
        }
        sink.keys.clear();
        host.SleepUntil(host.NowMicros() + 100'000);
        host.PumpEvents(sink);
        Finish(sink.keys.empty(), "no repeats after the key was let go");
    });
}

// A run muted from the command line is heard again at one step from the
// volume it was muted at, never from nothing.
TEST(SdlWindow, AMutedRunStepsFromItsOwnVolume) {
    InWindow(WindowChoices{false, 0, 50, {}, true, {}}, [](SdlHost& host) {
        RecordingSink sink;
        host.PumpEvents(sink);
        if (host.Volume() != 50 || !host.Muted()) Finish(false, "muted at 50");
        PushKey(SDL_KEYDOWN, SDLK_F10, KMOD_NONE);
        PushKey(SDL_KEYUP, SDLK_F10, KMOD_NONE);
        host.PumpEvents(sink);
        Finish(host.Volume() == 60 && !host.Muted(), "muted at 50, F10 is 60 and heard");
    });
}

TEST(SdlWindow, TheVolumeKeysAreTheWindowsOwn) {
    InWindow(WindowChoices{false, 0, 30, {}, false, {}}, [](SdlHost& host) {
        RecordingSink sink;
        host.PumpEvents(sink);
        sink.keys.clear();
        PushKey(SDL_KEYDOWN, SDLK_F10, KMOD_NONE);
        PushKey(SDL_KEYUP, SDLK_F10, KMOD_NONE);
        PushKey(SDL_KEYDOWN, SDLK_F10, KMOD_NONE);
        PushKey(SDL_KEYUP, SDLK_F10, KMOD_NONE);
        PushKey(SDL_KEYDOWN, SDLK_F9, KMOD_NONE);
        host.PumpEvents(sink);
        if (host.Volume() != 40) Finish(false, "30, up twice and down once, is 40");
        // Held, F9 does not repeat into the game either.
        host.SleepUntil(host.NowMicros() + 300'000);
        PushKey(SDL_KEYUP, SDLK_F9, KMOD_NONE);
        host.PumpEvents(sink);
        Finish(sink.keys.empty() && host.Volume() == 40, "F9 and F10 never reach the game");
    });
}

void PushWindowEvent(uint8_t what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// Pauses with `pause` (an event of type `pauseType`), and 300 ms after the
// host has taken it resumes with `resume`, from another thread, as the
// player would while the game stands in its pump. Returns how much of the
// pump's time was kept off the game's clock. On a busy machine the host
// may be held up anywhere, but only the pause's time is kept off: it is at
// least the 300 ms the player waited, however late anything ran.
int64_t TimeKeptOffTheGamesClock(SdlHost& host, RecordingSink& sink, uint32_t pauseType,
                                 const std::function<void()>& pause, const std::function<void()>& resume) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point resumed;
    pause();
    std::thread player([&] {
        // Off SDL's queue: the host has it, and the pause has begun.
        for (int waits = 0; SDL_HasEvent(pauseType) && waits < 5000; ++waits)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        resumed = Clock::now();
        resume();
    });
    const uint64_t gameBefore = host.NowMicros();
    const Clock::time_point before = Clock::now();
    host.PumpEvents(sink);
    const Clock::time_point after = Clock::now();
    const uint64_t gameAfter = host.NowMicros();
    player.join();
    if (after < resumed) Finish(false, "the pump came back before the resume");
    if (gameAfter < gameBefore) Finish(false, "the game's clock ran back");
    const auto pumped = std::chrono::duration_cast<std::chrono::microseconds>(after - before).count();
    return pumped - static_cast<int64_t>(gameAfter - gameBefore);
}

TEST(SdlWindow, APauseHoldsTheGameAndItsClock) {
    InWindow({}, [](SdlHost& host) {
        RecordingSink sink;
        host.PumpEvents(sink);
        sink.keys.clear();

        // The Pause key, then a key: neither reaches the game.
        const int64_t keptOff = TimeKeptOffTheGamesClock(
            host, sink, SDL_KEYDOWN, [] { PushKey(SDL_KEYDOWN, SDLK_PAUSE, KMOD_NONE); },
            [] {
                PushKey(SDL_KEYDOWN, SDLK_x, KMOD_NONE);
                PushKey(SDL_KEYUP, SDLK_x, KMOD_NONE);
            });
        // Less only if the host were held up just as it took the Pause key.
        if (keptOff < 250'000) Finish(false, "the game's clock ran on through the pause");
        if (!sink.keys.empty()) Finish(false, "the resuming key reached the game");

        // A key held into a pause does not repeat after it.
        PushKey(SDL_KEYDOWN, SDLK_UP, KMOD_NONE);
        host.PumpEvents(sink);
        sink.keys.clear();
        const int64_t unfocused = TimeKeptOffTheGamesClock(
            host, sink, SDL_WINDOWEVENT, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
            [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
        if (unfocused < 250'000) Finish(false, "the game's clock ran on while the window had lost the keys");
        host.SleepUntil(host.NowMicros() + 300'000);
        host.PumpEvents(sink);
        if (!sink.keys.empty()) Finish(false, "a key held into the pause repeated after it");

        // After the pause keys reach the game again.
        PushKey(SDL_KEYDOWN, SDLK_y, KMOD_NONE);
        host.PumpEvents(sink);
        Finish(sink.keys.size() == 1 && sink.keys[0].character == 'y', "y after the pause");
    });
}

TEST(SdlWindow, ClosingTheWindowWhilePausedEndsThePause) {
    InWindow({}, [](SdlHost& host) {
        RecordingSink sink;
        PushKey(SDL_KEYDOWN, SDLK_PAUSE, KMOD_NONE);
        std::thread player([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        host.PumpEvents(sink);
        player.join();
        if (!host.QuitRequested()) Finish(false, "closed while paused");
        // The game's clock goes on, so that whatever it waits for comes and
        // it can stop.
        const uint64_t closed = host.NowMicros();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Finish(host.NowMicros() > closed, "the game's clock stood still after the window closed");
    });
}

// A pad as SDL's virtual joystick, laid out as a game controller.
SDL_Joystick* PlugInPad() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    if (index < 0) Finish(false, SDL_GetError());
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (joystick == nullptr) Finish(false, SDL_GetError());
    return joystick;
}

void PlugOutPad(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void TapButton(SdlHost& host, RecordingSink& sink, SDL_Joystick* pad, SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    host.PumpEvents(sink);
    SDL_JoystickSetVirtualButton(pad, button, 0);
    host.PumpEvents(sink);
}

bool OnlyKey(const std::vector<Keystroke>& keys, Keystroke key) {
    for (Keystroke k : keys) {
        if (k.character != key.character || k.scanCode != key.scanCode) return false;
    }
    return !keys.empty();
}

TEST(SdlWindow, APadPlaysAsTheKeyboardDoes) {
    InChild([] {
        UseOffscreenDriver();
        // SDL gives a pad's events only to the window with the focus, and the
        // offscreen window never has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SdlHost host;
        if (!host.OpenWindow()) Finish(false, "OpenWindow");
        RecordingSink sink;
        SDL_Joystick* pad = PlugInPad();
        host.PumpEvents(sink);

        const struct {
            SDL_GameControllerButton button;
            uint8_t character;
        } buttons[] = {{SDL_CONTROLLER_BUTTON_A, ' '},      {SDL_CONTROLLER_BUTTON_X, '1'},
                       {SDL_CONTROLLER_BUTTON_Y, '2'},      {SDL_CONTROLLER_BUTTON_B, '3'},
                       {SDL_CONTROLLER_BUTTON_START, 13},   {SDL_CONTROLLER_BUTTON_BACK, 27},
                       {SDL_CONTROLLER_BUTTON_GUIDE, 0}};
        for (const auto& b : buttons) {
            sink.keys.clear();
            TapButton(host, sink, pad, b.button);
            if (b.character == 0 ? !sink.keys.empty() : sink.keys.size() != 1 || sink.keys[0].character != b.character)
                Finish(false, SDL_GameControllerGetStringForButton(b.button));
        }

        // The d-pad held 300 ms: the press and two repeats, as a held key.
        sink.keys.clear();
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
        const HeldSpell held = HoldFor(host, sink, 300'000, [pad] {
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
        });
        if (!held.Typed(sink.keys.size()) || sink.keys.size() < 3 || !OnlyKey(sink.keys, Keystroke{0, 77}))
            Finish(false, "the d-pad repeats as Right");

        // The stick pushed up, and the pad pulled out while it is held: the
        // repeats stop with it.
        sink.keys.clear();
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
        host.PumpEvents(sink);
        if (!OnlyKey(sink.keys, Keystroke{0, 72})) Finish(false, "the stick up is Up");
        PlugOutPad(pad);
        host.PumpEvents(sink);
        sink.keys.clear();
        host.SleepUntil(host.NowMicros() + 400'000);
        host.PumpEvents(sink);
        if (!sink.keys.empty()) Finish(false, "a pad pulled out repeats no more");

        // Plugged in again, it plays again.
        pad = PlugInPad();
        host.PumpEvents(sink);
        TapButton(host, sink, pad, SDL_CONTROLLER_BUTTON_A);
        Finish(sink.keys.size() == 1 && sink.keys[0].character == ' ', "a pad plugged in again");
    });
}

TEST(SdlWindow, ClosingTheWindowOrAStopSignalAsksToQuit) {
    InChild([] {
        UseOffscreenDriver();
        SdlHost host;
        volatile std::sig_atomic_t stop = 0;
        host.WatchStopFlag(&stop);
        if (!host.OpenWindow()) Finish(false, "OpenWindow");
        RecordingSink sink;
        host.PumpEvents(sink);
        if (host.QuitRequested()) Finish(false, "quit before anything asked");
        stop = 1;
        if (!host.QuitRequested()) Finish(false, "stop flag");
        stop = 0;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        host.PumpEvents(sink);
        Finish(host.QuitRequested(), "window closed");
    });
}

// A frame of play: level-like rock, the helicopter, and a palette of its own.
std::vector<uint8_t> PlayFrame(int heliX) {
    std::vector<uint8_t> pixels(640 * 480, 7);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (y < 30 + x % 17 || y > 420 - x % 23) pixels[y * 640 + x] = static_cast<uint8_t>(6 + x % 3);
        }
    }
    for (int y = 200; y < 231; ++y) {
        for (int x = heliX; x < heliX + 51; ++x) pixels[y * 640 + x] = static_cast<uint8_t>(x % 16);
    }
    return pixels;
}

constexpr uint32_t PlayRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

SDL_Window* TheWindow() {
    for (uint32_t id = 1; id < 100; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

// What a window of `width` x `height` shows of `pixels`: the picture at
// twice its size, centred, black around it.
bool ShowsAtTwiceItsSize(const std::vector<uint32_t>& shown, int width, int height,
                         const std::vector<uint8_t>& pixels) {
    const int left = (width - 1280) / 2, top = (height - 960) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= left && x < left + 1280 && y >= top && y < top + 960;
            const uint32_t want = inside ? PlayRgb[pixels[(y - top) / 2 * 640 + (x - left) / 2]] : 0;
            if (shown[static_cast<size_t>(y) * width + x] != want) {
                std::fprintf(stderr, "at %d,%d: %06x, not %06x\n", x, y, shown[static_cast<size_t>(y) * width + x], want);
                return false;
            }
        }
    }
    return true;
}

// One path: a frame, the window made larger, the helicopter moved and
// moved again (its rows said to be drawn on), the same frame with no row
// drawn; what the window shows then.
std::vector<uint32_t> ShownOnPath(const char* path, PresentPath expected) {
    SdlHost host;
    host.Choose(WindowChoices{false, 0, DefaultVolume, PresentPathNamed(path), false, {}});
    if (!host.OpenWindow()) Finish(false, "OpenWindow");
    if (host.Path() != expected) Finish(false, "the path asked for");
    RecordingSink sink;
    host.Present(PlayFrame(100).data(), PlayRgb, nullptr);
    SDL_SetWindowSize(TheWindow(), 1400, 1000);
    host.PumpEvents(sink);
    host.Present(PlayFrame(102).data(), PlayRgb, nullptr);
    const std::vector<uint8_t> moved = PlayFrame(104);
    uint8_t rowsDrawn[480] = {};
    std::fill(rowsDrawn + 200, rowsDrawn + 231, uint8_t{1});
    host.Present(moved.data(), PlayRgb, rowsDrawn);
    std::fill(std::begin(rowsDrawn), std::end(rowsDrawn), uint8_t{0});
    host.Present(moved.data(), PlayRgb, rowsDrawn);
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    if (!host.ReadWindowPixels(shown, width, height)) Finish(false, "read the window back");
    if (width != 1400 || height != 1000) Finish(false, "the window's new size");
    if (!ShowsAtTwiceItsSize(shown, width, height, moved)) Finish(false, path);
    return shown;
}

TEST(SdlWindow, BothPathsShowTheSamePixels) {
    InChild([] {
        UseOffscreenDriver();
        const std::vector<uint32_t> surface = ShownOnPath("surface", PresentPath::Surface);
        // The offscreen driver's OpenGL draws into a buffer that keeps the
        // window's first size: the renderer here is SDL's own software one.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        const std::vector<uint32_t> renderer = ShownOnPath("renderer", PresentPath::Renderer);
        Finish(surface == renderer, "the same pixels");
    });
}

// With no sound device the window opens all the same, tones are asked for
// in vain, and one line says so: a driver SDL does not have, and ALSA with
// a device it cannot open (ALSA's own complaints are not let through).
void NoSoundDevicePlaysOnSilentlyChild(const char* driver) {
    UseOffscreenDriver();
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("AUDIODEV", "rotorcave-no-such-device", 1);
    {
        SdlHost host;
        if (!host.OpenWindow()) Finish(false, "OpenWindow");
        host.SetTone(1000);
        host.Present(PlayFrame(10).data(), PlayRgb, nullptr);
        host.SetTone(0);
        host.CloseWindow();
    }
    Finish(true, "");
}

TEST(SdlWindow, NoSoundDevicePlaysOnSilently) {
    for (const char* driver : {"nosuchdriver", "alsa"}) {
        SCOPED_TRACE(driver);
        EXPECT_EXIT(NoSoundDevicePlaysOnSilentlyChild(driver), ::testing::ExitedWithCode(0),
                    "^Rotor Cave: no sound device \\([^\n]*\\); the game plays on silently\n$");
    }
}

// A file for SDL's disk driver to record into, one of this process's own:
// other runs of the tests may record at the same time.
std::string RecordingPath(const char* name) {
    return testing::TempDir() + "rotorcave-" + name + "-" + std::to_string(getpid()) + ".raw";
}

// The device opens after the first frame; a tone asked for before it has
// is heard once it is there.
TEST(SdlWindow, ToneBeforeTheDeviceOpensIsHeard) {
    InChild([] {
        UseOffscreenDriver();
        const std::string recording = RecordingPath("early-tone");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        {
            SdlHost host;
            if (!host.OpenWindow()) Finish(false, "OpenWindow");
            host.SetTone(1000);
            // A busy machine may be slow to open the device: the tone's
            // time is counted from when the device plays.
            const auto playing = [&] {
                std::error_code unopened;
                const auto bytes = std::filesystem::file_size(recording, unopened);
                return !unopened && bytes > 0;
            };
            for (int waits = 0; waits < 500 && !playing(); ++waits) host.SleepUntil(host.NowMicros() + 10'000);
            host.SleepUntil(host.NowMicros() + 200'000);
            host.SetTone(0);
        }
        std::FILE* file = std::fopen(recording.c_str(), "rb");
        if (!file) Finish(false, "no recording");
        float sample = 0;
        int sounding = 0;
        while (std::fread(&sample, sizeof sample, 1, file) == 1) sounding += sample != 0;
        std::fclose(file);
        std::remove(recording.c_str());
        // At least 0.1 s of the tone's 0.2 s.
        Finish(sounding > 4800, "the tone was heard");
    });
}

// After a second of silence the device's thread stands still (the stream
// it writes stops growing); a tone then is heard whole, as long as it was
// asked for.
TEST(SdlWindow, ToneAfterALongSilenceIsHeardWhole) {
    InChild([] {
        UseOffscreenDriver();
        const std::string recording = RecordingPath("late-tone");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        // The tone's length as asked for, at least and at most: a busy
        // machine may hold the test up just before or after it asks.
        uint64_t opened = 0, shortest = 0, longest = 0, closed = 0;
        {
            SdlHost host;
            if (!host.OpenWindow()) Finish(false, "OpenWindow");
            opened = host.NowMicros();
            host.SleepUntil(opened + 2'500'000);
            const uint64_t startFrom = host.NowMicros();
            host.SetTone(1000);
            const uint64_t startBy = host.NowMicros();
            host.SleepUntil(startBy + 200'000);
            const uint64_t stopFrom = host.NowMicros();
            host.SetTone(0);
            const uint64_t stopBy = host.NowMicros();
            shortest = stopFrom - startBy;
            longest = stopBy - startFrom;
            host.SleepUntil(stopBy + 100'000);
            closed = host.NowMicros();
        }
        std::FILE* file = std::fopen(recording.c_str(), "rb");
        if (!file) Finish(false, "no recording");
        float sample = 0;
        int64_t samples = 0, sounding = 0;
        while (std::fread(&sample, sizeof sample, 1, file) == 1) {
            ++samples;
            sounding += sample != 0;
        }
        std::fclose(file);
        std::remove(recording.c_str());
        if (samples > static_cast<int64_t>(closed - opened - 1'000'000) * 48 / 1000)
            Finish(false, "the stream never stood still");
        // The tone as long as asked for, give or take a few milliseconds.
        const auto samplesOf = [](uint64_t micros) { return static_cast<int64_t>(micros * 48 / 1000); };
        Finish(sounding > samplesOf(shortest) - 48 * 8 && sounding < samplesOf(longest) + 48 * 8,
               "the tone was heard whole");
    });
}

TEST(SdlWindow, KeyWaitWithoutWindowEndsAtTheEndOfInput) {
    InChild([] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!std::freopen("/dev/null", "r", stdin)) Finish(false, "stdin");
        SdlHost host;
        host.WaitKeyWithoutWindow();
    });
}

}  // namespace
