// The window host on SDL's invisible offscreen driver, and without any
// display at all. Each case runs in a child process of its own, so SDL and
// the environment of one never reach another.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/sdl_host.h"

namespace {

class RecordingSink : public KeyboardSink {
public:
    bool Push(Keystroke key) override {
        keys.push_back(key);
        return true;
    }
    bool Empty() const override { return keys.empty(); }
    std::vector<Keystroke> keys;
};

[[noreturn]] void Finish(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

void UseOffscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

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
    if (sink.keys.size() < 3 || sink.keys.size() > 4) Finish(false, "press and two repeats");
    for (Keystroke key : sink.keys) {
        if (key.character != 0 || key.scanCode != 72) Finish(false, "Up repeats as Up");
    }
    sink.keys.clear();
    host.SleepUntil(host.NowMicros() + 100'000);
    host.PumpEvents(sink);
    Finish(sink.keys.empty(), "no repeats after the key was let go");
}

TEST(SdlWindow, KeysArriveOnceAndRepeatOnlyAsThePcRepeats) {
    EXPECT_EXIT(KeysArriveOnceAndRepeatOnlyAsThePcRepeatsChild(), ::testing::ExitedWithCode(0), "");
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
    stop = 1;
    if (!host.QuitRequested()) Finish(false, "stop flag");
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

// One path: a frame, the window made larger, the helicopter moved; what
// the window shows then.
std::vector<uint32_t> ShownOnPath(const char* path, PresentPath expected) {
    setenv("ROTORCAVE_PRESENT", path, 1);
    SdlHost host;
    if (!host.OpenWindow()) Finish(false, "OpenWindow");
    if (host.Path() != expected) Finish(false, "the path asked for");
    RecordingSink sink;
    host.Present(PlayFrame(100).data(), PlayRgb);
    SDL_SetWindowSize(TheWindow(), 1400, 1000);
    host.PumpEvents(sink);
    const std::vector<uint8_t> moved = PlayFrame(102);
    host.Present(moved.data(), PlayRgb);
    host.Present(moved.data(), PlayRgb);
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    if (!host.ReadWindowPixels(shown, width, height)) Finish(false, "read the window back");
    if (width != 1400 || height != 1000) Finish(false, "the window's new size");
    if (!ShowsAtTwiceItsSize(shown, width, height, moved)) Finish(false, path);
    return shown;
}

void BothPathsShowTheSamePixelsChild() {
    UseOffscreenDriver();
    const std::vector<uint32_t> surface = ShownOnPath("surface", PresentPath::Surface);
    // The offscreen driver's OpenGL draws into a buffer that keeps the
    // window's first size: the renderer here is SDL's own software one.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const std::vector<uint32_t> renderer = ShownOnPath("renderer", PresentPath::Renderer);
    Finish(surface == renderer, "the same pixels");
}

TEST(SdlWindow, BothPathsShowTheSamePixels) {
    EXPECT_EXIT(BothPathsShowTheSamePixelsChild(), ::testing::ExitedWithCode(0), "");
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
        host.Present(PlayFrame(10).data(), PlayRgb);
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

// The device opens after the first frame; a tone asked for before it has
// is heard once it is there.
void ToneBeforeTheDeviceOpensIsHeardChild() {
    UseOffscreenDriver();
    const std::string recording = testing::TempDir() + "rotorcave-early-tone.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        SdlHost host;
        if (!host.OpenWindow()) Finish(false, "OpenWindow");
        host.SetTone(1000);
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
}

TEST(SdlWindow, ToneBeforeTheDeviceOpensIsHeard) {
    EXPECT_EXIT(ToneBeforeTheDeviceOpensIsHeardChild(), ::testing::ExitedWithCode(0), "");
}

void KeyWaitWithoutWindowEndsAtTheEndOfInputChild() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::freopen("/dev/null", "r", stdin)) Finish(false, "stdin");
    SdlHost host;
    host.WaitKeyWithoutWindow();
    Finish(true, "");
}

TEST(SdlWindow, KeyWaitWithoutWindowEndsAtTheEndOfInput) {
    EXPECT_EXIT(KeyWaitWithoutWindowEndsAtTheEndOfInputChild(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
