// The window host for players: an SDL2 window showing the 640 x 480
// picture at the largest whole scale that fits the desktop, the keyboard
// with the PC's own typematic repeat, a real-time clock and a square-wave
// speaker through SDL audio.
#pragma once

#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

#include <SDL_gamecontroller.h>

#include "host/host.h"
#include "host/letterbox.h"
#include "host/pause.h"
#include "host/pc_keyboard.h"
#include "host/present_path.h"
#include "host/speaker_synth.h"
#include "host/volume.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_KeyboardEvent;
union SDL_Event;

// Where a window stands on the desktop, and its size, in the desktop's
// units (the top left of its inside).
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// How the window starts. The player may change full screen and the volume
// in the window (F11 or Alt+Enter, F9, F10), and move and size the window.
struct WindowChoices {
    bool fullscreen = false;
    int scale = 0;  // the window's whole scale; 0 (or too large): the largest that fits
    int volume = DefaultVolume;
    // How frames are shown; none: as the machine suits.
    std::optional<PresentPath> present;
    // Silent at `volume` until F9 or F10 steps it from there.
    bool muted = false;
    // Where the window stood last; none, or a place on no display now or
    // too large for it: centred, at `scale`.
    std::optional<WindowPlace> place;
};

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

    // Before the window opens.
    void Choose(const WindowChoices& choices);
    // What the player has now (also after the window closed).
    bool Fullscreen() const { return fullscreen_; }
    int Volume() const { return volume_; }  // also while muted: the volume it is muted at
    bool Muted() const { return muted_; }
    // The window's last place out of full screen (none before it opened),
    // and the picture's whole scale there.
    std::optional<WindowPlace> Place() const { return place_; }
    int Scale() const { return shownScale_; }
    // The same as the window opened.
    std::optional<WindowPlace> OpenedPlace() const { return openedPlace_; }
    int OpenedScale() const { return openedScale_; }

    bool OpenWindow() override;
    void CloseWindow() override;
    void Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) override;
    // The game's clock stands still while the game is paused.
    uint64_t NowMicros() override { return pause_.GameMicros(MicrosNow()); }
    void SleepUntil(uint64_t micros) override;
    uint64_t WaitForEvent(uint64_t micros) override;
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
    uint64_t MicrosNow() const;
    bool StartVideo();
    void SizeWindowToDesktop();
    // The place asked for, when it lies on a display and fits it.
    void PlaceWindowAsAsked();
    // Keeps the window's place and scale, when it is out of full screen: as
    // it opens, before it goes to full screen and as it closes.
    void NotePlace();
    // The choice of path (sdl_host_present.cpp); on the renderer path it
    // leaves the renderer open.
    PresentPath ChoosePresentPath();
    bool OpenRenderer();
    void CloseRenderer();
    bool RendererIsSoftware();
    // The surface path: the window's pixels taken afresh; a frame's changed
    // blocks sent; everything painted and sent.
    bool TakeWindowSurface();
    void PresentToSurface(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn);
    void RepaintSurface(const uint8_t* pixels, const uint32_t rgb[16]);
    // The notes over picture rows `first` to `last` painted into the
    // surface; `sent` the part of the window that changed (empty: none).
    void PaintNotesOnSurface(const uint8_t* pixels, const uint32_t rgb[16], int first, int last,
                             SDL_Rect* sent);
    // Shows the frame again whole (after the window was resized or exposed).
    void Redraw();
    // The renderer path: the texture drawn into the letterbox, unpresented.
    void DrawTexture();
    void ToggleFullscreen();
    // PrintScreen: the picture shown, without the notes, saved as a PNG in
    // the pictures folder (sdl_host_screenshot.cpp), and a note naming it.
    void TakeScreenshot();
    // F10 and F9: the volume `steps` steps up (or down).
    void StepVolume(int steps);
    void UpdateGain();
    // The Pause key or the window losing focus: the game stands still (the
    // host does not come back from its event handling), the speaker is
    // silent and the window says so; any key, or the focus coming back, and
    // it goes on.
    void StartPause();
    void EndPause();
    void HoldWhilePaused();
    // The frame shown again whole, with the notes over it as they are now.
    void Repaint();
    // The notes shown now, each with its middle row.
    std::vector<std::pair<std::string, int>> NotesNow() const;
    void PaintNotes(int first, int last, uint8_t* target, int pitch) const;
    void ExpireNotes(uint64_t now);
    // Takes SDL's events: keys into `typed_`, window changes, closing.
    void PollEvents();
    void KeyPress(const SDL_KeyboardEvent& event, uint64_t now);
    void KeyRelease(const SDL_KeyboardEvent& event, uint64_t now);
    // Gamepads: plugged in and out at any time; their buttons and stick
    // press and let go keys as the keyboard does. SDL is asked for their
    // news with every batch of events while one is plugged in, and only
    // four times a second while none is, as looking costs system calls.
    void ReadPads(uint64_t now);
    void PadEvent(const SDL_Event& event, uint64_t now);
    void PadPress(int32_t key, int heldCode, uint64_t now);
    void PadRelease(int heldCode, uint64_t now);
    void ClosePads();
    void QueueRepeats(uint64_t now);
    void QueueKey(Keystroke key);
    // Opens the sound device on a thread of its own.
    void StartSound();
    void OpenAudio();
    void NoteNoSound();
    void CloseAudio();
    static void FillAudio(void* self, uint8_t* stream, int bytes);
    // After a second of silence the device's thread waits in FillAudio
    // until a tone is wanted or the device closes.
    void WaitWhileSilent(std::unique_lock<std::mutex>& lock);

    uint64_t counterStart_ = 0;
    uint64_t counterFrequency_ = 1;
    const volatile std::sig_atomic_t* stopFlag_ = nullptr;

    // The window, and how it was asked to start.
    bool videoStarted_ = false;
    // The video driver can wait on its display connection for events.
    bool waitsOnConnection_ = false;
    bool videoFailed_ = false;
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    int scaleAsked_ = 0;
    std::optional<WindowPlace> placeAsked_;
    std::optional<WindowPlace> place_;
    int shownScale_ = 0;
    std::optional<WindowPlace> openedPlace_;
    int openedScale_ = 0;
    bool quit_ = false;

    // The two ways of showing a frame; `path_` says which one is in use.
    // SDL's accelerated renderer, the picture as its texture:
    struct RendererWay {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
    };
    // The window's own pixels, each colour's pixel value in them, and where
    // in them the picture goes:
    struct SurfaceWay {
        SDL_Surface* surface = nullptr;
        uint32_t colours[16] = {};
        PictureRect place{0, 0, PictureWidth, PictureHeight};
    };
    // The frame the way in use holds now, either way.
    struct ShownFrame {
        std::vector<uint8_t> pixels = std::vector<uint8_t>(PictureWidth * PictureHeight);
        uint32_t rgb[16] = {};
        bool valid = false;
    };
    PresentPath path_ = PresentPath::Renderer;
    std::optional<PresentPath> pathAsked_;
    RendererWay byRenderer_;
    SurfaceWay bySurface_;
    ShownFrame shown_;

    HostPause pause_;
    uint64_t volumeNoteUntil_ = 0;
    uint64_t screenshotNoteUntil_ = 0;
    std::string screenshotName_;  // the last screenshot's file (empty: it failed)

    // Keystrokes taken from SDL (also while the program sleeps) and not yet
    // handed to the keyboard buffer.
    TypedKeys typed_;
    TypematicKey held_;

    struct Pad {
        int32_t instance = -1;
        SDL_GameController* controller = nullptr;
        int16_t stickX = 0, stickY = 0;
        int32_t stickKey = 0;  // the arrow the left stick holds (SDLK_UNKNOWN: none)
    };
    std::vector<Pad> pads_;
    bool padsStarted_ = false;
    uint64_t nextPadSearch_ = 0;

    // The synth, its gain and its clock are shared with the device's own
    // thread; the device is opened on `soundThread_`. Until it is, only the
    // tone now wanted is kept.
    std::mutex soundLock_;
    std::thread soundThread_;
    uint32_t audioDevice_ = 0;
    uint16_t wantedHz_ = 0;
    ToneSynth synth_;
    int volume_ = DefaultVolume;
    bool muted_ = false;  // silent at volume_ until the player steps it
    GainRamp gain_;  // the audio thread's, under soundLock_
    AudioClock audioClock_{ToneSynth::SampleRate};
    // A silent speaker does not wake the device's thread 100 times a
    // second: it waits (parked) until a tone is wanted.
    std::condition_variable soundWake_;
    bool soundParked_ = false;
    bool audioClosing_ = false;
    int64_t silentSamples_ = 0;  // rendered since the synth last sounded
    int requestSamples_ = 0;     // the device's last request
};
