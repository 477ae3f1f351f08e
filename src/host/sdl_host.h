// The window host for players: an SDL2 window showing the 640 x 480
// picture at the largest whole scale that fits the desktop, the keyboard
// with the PC's own typematic repeat, a real-time clock and a square-wave
// speaker through SDL audio.
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/sdl_present_path.h"
#include "host/sdl_screen.h"
#include "host/sdl_sound.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_KeyboardEvent;

class SdlHost : public Host {
public:
    // Starts the clock. The window waits for OpenWindow, and the sound for
    // the window's first frame (silent if there is none).
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // A flag set from a signal handler when the program is asked to stop;
    // QuitRequested reports it as it reports a closed window.
    void WatchStopFlag(const volatile std::sig_atomic_t* flag) { stopFlag_ = flag; }

    bool OpenWindow() override;
    void CloseWindow() override;
    void Present(const uint8_t* pixels, const uint32_t rgb[16]) override;
    uint64_t NowMicros() override { return MicrosNow(); }
    void SleepUntil(uint64_t micros) override;
    void PumpEvents(KeyboardSink& keys) override;
    bool QuitRequested() override;
    void WaitKeyWithoutWindow() override;
    void SetTone(uint16_t hz) override;
    void EchoConsole(std::string_view utf8) override;

    // How the open window shows its frames.
    PresentPath Path() const { return path_; }
    // What the window shows now, 0xRRGGBB a pixel, row by row, for the tests
    // that compare the two paths. False when it cannot be read.
    bool ReadWindowPixels(std::vector<uint32_t>& rgb, int& width, int& height);

private:
    struct HeldKey {
        bool active = false;
        int scancode = 0;
        int32_t key = 0;
        uint64_t pressedAt = 0;
        uint64_t repeatsGiven = 0;
    };

    uint64_t MicrosNow() const;
    bool StartVideo();
    void SizeWindowToDesktop();
    // The choice of path (sdl_host_present.cpp); on the renderer path it
    // leaves the renderer open.
    PresentPath ChoosePresentPath();
    bool OpenRenderer();
    void CloseRenderer();
    bool RendererIsSoftware();
    // The surface path: the window's pixels taken afresh; a frame's changed
    // blocks sent; everything painted and sent.
    bool TakeWindowSurface();
    void PresentToSurface(const uint8_t* pixels, const uint32_t rgb[16]);
    void RepaintSurface(const uint8_t* pixels, const uint32_t rgb[16]);
    // Shows the frame again whole (after the window was resized or exposed).
    void Redraw();
    // The renderer path: the texture drawn into the letterbox, unpresented.
    void DrawTexture();
    void ToggleFullscreen();
    // Takes SDL's events: keys into `typed_`, window changes, closing.
    void PollEvents();
    void KeyDown(const SDL_KeyboardEvent& event, uint64_t now);
    void KeyUp(const SDL_KeyboardEvent& event, uint64_t now);
    void QueueRepeats(uint64_t now);
    void QueueKey(Keystroke key);
    // Opens the sound device on a thread of its own.
    void StartSound();
    void OpenAudio();
    void NoteNoSound();
    void CloseAudio();
    static void FillAudio(void* self, uint8_t* stream, int bytes);

    uint64_t counterStart_ = 0;
    uint64_t counterFrequency_ = 1;
    const volatile std::sig_atomic_t* stopFlag_ = nullptr;

    bool videoStarted_ = false;
    bool videoFailed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    PresentPath path_ = PresentPath::Renderer;
    SDL_Surface* surface_ = nullptr;
    // The surface's own pixel value of each colour shown, and where in it
    // the picture goes.
    uint32_t surfaceColours_[16] = {};
    PictureRect surfacePlace_{0, 0, 640, 480};
    bool fullscreen_ = false;
    // The frame the texture or the surface holds now.
    std::vector<uint8_t> shown_ = std::vector<uint8_t>(640 * 480);
    uint32_t shownRgb_[16] = {};
    bool shownValid_ = false;
    bool quit_ = false;

    // Keystrokes taken from SDL (also while the program sleeps) and not yet
    // handed to the keyboard buffer.
    std::deque<Keystroke> typed_;
    HeldKey held_;

    // The synth and its clock are shared with the device's own thread; the
    // device is opened on `soundThread_`. Until it is, only the tone now
    // wanted is kept.
    std::mutex soundLock_;
    std::thread soundThread_;
    uint32_t audioDevice_ = 0;
    uint16_t wantedHz_ = 0;
    ToneSynth synth_;
    AudioClock audioClock_{ToneSynth::SampleRate};
};
