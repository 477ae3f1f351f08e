#include "host/sdl_host.h"

#include <SDL.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "host/letterbox.h"
#include "host/overlay.h"
#include "host/present_path.h"
#include "host/gamepad_map.h"
#include "host/sdl_keyboard.h"
#include "host/sdl_x11.h"

namespace {

// Sleeping wakes a little late; the last part of a wait is spent yielding,
// and a wait longer than a frame wakes now and then for the window's events.
constexpr uint64_t SpinMicros = 40;
constexpr uint64_t SliceMicros = 20000;
// How long the volume note stays after F9 or F10.
constexpr uint64_t VolumeNoteMicros = 1'500'000;
// How often the pads are looked for while none is plugged in.
constexpr uint64_t PadSearchMicros = 250'000;

}  // namespace

SdlHost::SdlHost() {
    // The program installs its own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint("SDL_APP_NAME", "Rotor Cave");
    // The window's surface is the window's own pixels, never a texture of
    // a renderer SDL would make for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The pads are read by ReadPads, not with every batch of events.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // Wake from sleeps when asked, not up to the kernel's default 50 us
    // later: the last part of every wait is then a short spin.
    prctl(PR_SET_TIMERSLACK, 1000UL);
    counterFrequency_ = std::max<uint64_t>(1, SDL_GetPerformanceFrequency());
    counterStart_ = SDL_GetPerformanceCounter();
}

SdlHost::~SdlHost() {
    CloseAudio();
    CloseWindow();
    ClosePads();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO);
    SDL_Quit();
}

uint64_t SdlHost::MicrosNow() const {
    const uint64_t ticks = SDL_GetPerformanceCounter() - counterStart_;
    return ticks / counterFrequency_ * 1'000'000 +
           ticks % counterFrequency_ * 1'000'000 / counterFrequency_;
}

// ---------------------------------------------------------------- window

bool SdlHost::StartVideo() {
    if (videoStarted_) return true;
    if (videoFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        videoFailed_ = true;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!VideoDriverShowsWindow(driver ? driver : "", asked ? asked : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoFailed_ = true;
        return false;
    }
    videoStarted_ = true;
    const std::string_view name = driver ? driver : "";
    waitsOnConnection_ = name == "x11" || name == "wayland";
    return true;
}

bool SdlHost::OpenWindow() {
    if (window_) return true;
    if (!StartVideo()) return false;
    window_ = SDL_CreateWindow("Rotor Cave", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               PictureWidth, PictureHeight,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    path_ = ChoosePresentPath();
    // An OpenGL renderer makes the window anew: before it is sized.
    if (path_ == PresentPath::Renderer && !OpenRenderer()) {
        CloseWindow();
        return false;
    }
    // Smaller, the picture could only be shrunk unevenly and its text lost.
    SDL_SetWindowMinimumSize(window_, PictureWidth, PictureHeight);
    SizeWindowToDesktop();
    // Some desktops give a window no surface of its own (Wayland, KMS).
    if (path_ == PresentPath::Surface && !TakeWindowSurface()) {
        path_ = PresentPath::Renderer;
        if (!OpenRenderer()) {
            CloseWindow();
            return false;
        }
        SizeWindowToDesktop();
    }
    PlaceWindowAsAsked();
    NotePlace();
    openedPlace_ = place_;
    openedScale_ = shownScale_;
    if (fullscreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) fullscreen_ = false;
    // The window's surface went with its first size.
    bySurface_.surface = nullptr;
    // Keys are read as keys; no input method is wanted.
    SDL_StopTextInput();
    SDL_ShowWindow(window_);

    static const uint8_t black[PictureWidth * PictureHeight] = {};
    static const uint32_t palette[16] = {};
    Present(black, palette, nullptr);
    // Pads are read only with the window, where their keys go; after the
    // first frame, so that looking for them never delays it. The pads
    // plugged in already come as events.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The sound comes after the first frame, and never holds it up. (After
    // the pads: SDL's subsystems are not started from two threads at once.)
    StartSound();
    return true;
}

void SdlHost::SizeWindowToDesktop() {
    // Pixels of the output for each unit of the desktop's coordinates: more
    // than one on a HiDPI desktop.
    int outputWidth = PictureWidth, outputHeight = PictureHeight;
    SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
    const double pixelsPerUnit = std::max(1.0, static_cast<double>(outputWidth) / PictureWidth);

    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, PictureWidth, PictureHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    const int fits = IntegerScaleFor(static_cast<int>(usable.w * pixelsPerUnit),
                                     static_cast<int>(usable.h * pixelsPerUnit));
    const int scale = scaleAsked_ > 0 ? std::min(scaleAsked_, fits) : fits;
    const int width = static_cast<int>(PictureWidth * scale / pixelsPerUnit + 0.5);
    const int height = static_cast<int>(PictureHeight * scale / pixelsPerUnit + 0.5);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlHost::CloseWindow() {
    NotePlace();
    ForgetSurfaceSender();
    CloseRenderer();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    bySurface_.surface = nullptr;
    shown_.valid = false;
    held_.Drop();
    pause_.End(MicrosNow());
    typed_.Clear();
}

void SdlHost::Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) {
    if (window_ && path_ == PresentPath::Surface) {
        PresentToSurface(pixels, rgb, rowsDrawn);
        return;
    }
    if (!byRenderer_.texture) {
        shown_.valid = false;
        return;
    }
    // Only the rows that changed since the last frame go to the texture;
    // a frame that shows nothing new is not drawn again at all, so a menu
    // waiting for a key costs next to nothing.
    int first = 0, last = PictureHeight - 1;
    if (shown_.valid && std::memcmp(rgb, shown_.rgb, sizeof shown_.rgb) == 0) {
        const auto rowChanged = [&](int y) {
            const size_t at = static_cast<size_t>(y) * PictureWidth;
            return (!rowsDrawn || rowsDrawn[y]) &&
                   std::memcmp(pixels + at, shown_.pixels.data() + at, PictureWidth) != 0;
        };
        while (first <= last && !rowChanged(first)) ++first;
        if (first > last) return;
        while (!rowChanged(last)) --last;
    }

    const SDL_Rect band{0, first, PictureWidth, last - first + 1};
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(byRenderer_.texture, &band, &target, &pitch) != 0) {
        shown_.valid = false;
        return;
    }
    PaintRows(pixels, rgb, first, last, static_cast<uint8_t*>(target), pitch);
    PaintNotes(first, last, static_cast<uint8_t*>(target), pitch);
    SDL_UnlockTexture(byRenderer_.texture);

    std::memcpy(shown_.pixels.data() + static_cast<size_t>(first) * PictureWidth,
                pixels + static_cast<size_t>(first) * PictureWidth,
                static_cast<size_t>(last - first + 1) * PictureWidth);
    std::memcpy(shown_.rgb, rgb, sizeof shown_.rgb);
    shown_.valid = true;
    Redraw();
}

void SdlHost::Repaint() {
    if (window_ && path_ == PresentPath::Surface) {
        if (shown_.valid) RepaintSurface(shown_.pixels.data(), shown_.rgb);
        return;
    }
    if (!byRenderer_.texture || !shown_.valid) return;
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(byRenderer_.texture, nullptr, &target, &pitch) != 0) return;
    PaintRows(shown_.pixels.data(), shown_.rgb, 0, PictureHeight - 1, static_cast<uint8_t*>(target), pitch);
    PaintNotes(0, PictureHeight - 1, static_cast<uint8_t*>(target), pitch);
    SDL_UnlockTexture(byRenderer_.texture);
    Redraw();
}

std::vector<std::pair<std::string, int>> SdlHost::NotesNow() const {
    std::vector<std::pair<std::string, int>> notes;
    if (pause_.Paused()) {
        notes.emplace_back(PauseNoteText(), PauseNoteRow);
        notes.emplace_back(PauseHintText(), PauseHintRow);
    }
    if (volumeNoteUntil_ != 0) notes.emplace_back(VolumeNoteText(volume_), VolumeNoteRow);
    if (screenshotNoteUntil_ != 0) notes.emplace_back(ScreenshotNoteText(screenshotName_), ScreenshotNoteRow);
    return notes;
}

void SdlHost::PaintNotes(int first, int last, uint8_t* target, int pitch) const {
    for (const auto& [text, row] : NotesNow()) PaintNote(text, row, first, last, target, pitch);
}

void SdlHost::ExpireNotes(uint64_t now) {
    bool gone = false;
    for (uint64_t* until : {&volumeNoteUntil_, &screenshotNoteUntil_}) {
        if (*until == 0 || now < *until) continue;
        *until = 0;
        gone = true;
    }
    if (gone) Repaint();
}

void SdlHost::Redraw() {
    if (window_ && path_ == PresentPath::Surface) {
        if (shown_.valid) RepaintSurface(shown_.pixels.data(), shown_.rgb);
        return;
    }
    if (!byRenderer_.renderer) return;
    DrawTexture();
    SDL_RenderPresent(byRenderer_.renderer);
}

void SdlHost::DrawTexture() {
    int width = PictureWidth, height = PictureHeight;
    SDL_GetRendererOutputSize(byRenderer_.renderer, &width, &height);
    const PictureRect place = LetterboxFor(width, height);
    const SDL_Rect target{place.x, place.y, place.w, place.h};
    SDL_SetRenderDrawColor(byRenderer_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(byRenderer_.renderer);
    SDL_RenderCopy(byRenderer_.renderer, byRenderer_.texture, nullptr, &target);
}

void SdlHost::Choose(const WindowChoices& choices) {
    fullscreen_ = choices.fullscreen;
    scaleAsked_ = choices.scale;
    placeAsked_ = choices.place;
    pathAsked_ = choices.present;
    volume_ = std::clamp(choices.volume, 0, 100);
    muted_ = choices.muted;
    UpdateGain();
}

void SdlHost::ToggleFullscreen() {
    if (!window_) return;
    const bool wanted = !fullscreen_;
    if (wanted) NotePlace();  // the place to remember is the window's
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = wanted;
    }
    // The window's surface went with its old size.
    bySurface_.surface = nullptr;
}

// ---------------------------------------------------------------- time

void SdlHost::SleepUntil(uint64_t micros) {
    for (;;) {
        const uint64_t now = NowMicros();
        if (now >= micros) return;
        const uint64_t left = micros - now;
        if (left <= SpinMicros) break;
        // The run-time handles events at least once a frame; only a longer
        // wait stops now and then to keep the window answering.
        if (left > SliceMicros) {
            PollEvents();
            HoldWhilePaused();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::min(left - SpinMicros, SliceMicros)));
    }
    while (NowMicros() < micros) std::this_thread::yield();
}

// SDL waits on the X server's (or Wayland's) connection, and wakes for the
// sound device's events too; on other video drivers, and for a plugged-in
// gamepad, it could wait only by looking every millisecond. A held key
// repeats and a note on the window goes away on the host's own time. In all
// those cases the frames go on as they are.
uint64_t SdlHost::WaitForEvent(uint64_t micros) {
    const uint64_t now = NowMicros();
    if (!window_ || !waitsOnConnection_ || !typed_.Empty() || held_.Held() || !pads_.empty() ||
        MicrosNow() < volumeNoteUntil_)
        return now;
    if (micros <= now) return now;
    uint64_t left = micros - now;
    // Four times a second the gamepads are looked for (on the host's clock).
    if (padsStarted_) {
        const uint64_t hostNow = MicrosNow();
        left = std::min(left, nextPadSearch_ > hostNow ? nextPadSearch_ - hostNow : 0);
    }
    if (left == 0) return now;
    const uint64_t millis = (left + 999) / 1000;
    SDL_WaitEventTimeout(nullptr, int(std::min<uint64_t>(millis, INT32_MAX)));
    return NowMicros();
}

// ---------------------------------------------------------------- pause

void SdlHost::StartPause() {
    if (!window_ || !pause_.Start(MicrosNow())) return;
    // Keys held now are let go in the player's mind; none repeats later.
    held_.Drop();
    UpdateGain();
    Repaint();
}

void SdlHost::EndPause() {
    if (!pause_.End(MicrosNow())) return;
    UpdateGain();
    Repaint();
}

void SdlHost::HoldWhilePaused() {
    // Woken now and then for a stop signal and the notes' end.
    const auto waitAWhile = [this] {
        SDL_WaitEventTimeout(nullptr, 20);
        PollEvents();
        ExpireNotes(MicrosNow());
    };
    pause_.HoldWhilePaused([this] { return MicrosNow(); }, waitAWhile, [this] { return QuitRequested(); });
}

// ---------------------------------------------------------------- keyboard

void SdlHost::PollEvents() {
    if (!videoStarted_) return;
    ReadPads(MicrosNow());
    bool redraw = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const uint64_t now = MicrosNow();
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: redraw = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys let go in another window never come back up here.
                QueueRepeats(now);
                held_.Drop();
                StartPause();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: EndPause(); break;
            default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture may be lost: the next frame is sent whole.
            shown_.valid = false;
            break;
        case SDL_KEYDOWN:
            // The desktop's own repeat is ignored; the PC's is made below.
            if (!event.key.repeat) KeyPress(event.key, now);
            break;
        case SDL_KEYUP:
            KeyRelease(event.key, now);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            PadEvent(event, now);
            break;
        default:
            break;
        }
    }
    QueueRepeats(MicrosNow());
    ExpireNotes(MicrosNow());
    if (redraw) Redraw();
}

void SdlHost::KeyPress(const SDL_KeyboardEvent& event, uint64_t now) {
    QueueRepeats(now);
    const SDL_Keycode key = event.keysym.sym;
    const uint16_t modifiers = event.keysym.mod;
    if (key == SDLK_PAUSE) {
        pause_.Paused() ? EndPause() : StartPause();
        return;
    }
    // Full screen on F11, as on every desktop and in every browser, and on
    // Alt+Enter, as in the DOS-era ports.
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT))) {
        ToggleFullscreen();
        held_.Drop();
        return;
    }
    // A screenshot, also of a paused game, which stays paused.
    if (key == SDLK_PRINTSCREEN) {
        TakeScreenshot();
        held_.Drop();
        return;
    }
    // The volume keys are the window's own; the game never sees them. F9
    // and F10, since no desktop takes them for itself (F12 opens the
    // drop-down terminal of some, and F11 is full screen).
    if (key == SDLK_F9 || key == SDLK_F10) {
        StepVolume(key == SDLK_F10 ? 1 : -1);
        held_.Drop();
        return;
    }
    // The key that ends a pause is not the game's, nor any typed during it.
    if (pause_.Paused()) {
        EndPause();
        return;
    }
    // As on the PC, the key pressed last is the one that repeats, even a
    // Shift that types nothing itself.
    held_.Press(key, now, event.keysym.scancode);
    if (std::optional<Keystroke> keystroke = KeystrokeFor(key, modifiers)) QueueKey(*keystroke);
}

void SdlHost::KeyRelease(const SDL_KeyboardEvent& event, uint64_t now) {
    QueueRepeats(now);
    held_.Release(event.keysym.scancode);
}

// ---------------------------------------------------------------- gamepads

namespace {

// The held key's code for a pad's button or stick, apart from every
// keyboard scan code (which are positive).
int PadHeldCode(int32_t instance, int part) { return -1 - (instance * 64 + part); }
constexpr int StickPart = 63;

}  // namespace

void SdlHost::ReadPads(uint64_t now) {
    if (!padsStarted_ || (pads_.empty() && now < nextPadSearch_)) return;
    // A pad plugged in is found here, and those plugged in give their
    // buttons and sticks.
    nextPadSearch_ = now + PadSearchMicros;
    SDL_GameControllerUpdate();
}

void SdlHost::PadEvent(const SDL_Event& event, uint64_t now) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            for (const Pad& pad : pads_) {
                // Added twice (at start and as an event): opened once.
                if (pad.instance == instance) {
                    SDL_GameControllerClose(controller);
                    return;
                }
            }
            pads_.push_back(Pad{instance, controller, 0, 0, SDLK_UNKNOWN});
        }
        return;
    }
    const int32_t instance = event.type == SDL_CONTROLLERDEVICEREMOVED ? event.cdevice.which
                             : event.type == SDL_CONTROLLERAXISMOTION ? event.caxis.which
                                                                      : event.cbutton.which;
    auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (pad == pads_.end()) return;
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // SDL lets go of the pad's buttons and stick before it goes.
        SDL_GameControllerClose(pad->controller);
        pads_.erase(pad);
        return;
    }
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
        const SDL_Keycode arrow = StickArrow(pad->stickX, pad->stickY, pad->stickKey);
        if (arrow == pad->stickKey) return;
        PadRelease(PadHeldCode(instance, StickPart), now);
        pad->stickKey = arrow;
        if (arrow != SDLK_UNKNOWN) PadPress(arrow, PadHeldCode(instance, StickPart), now);
        return;
    }
    // SDL numbers a controller's buttons as PadButton does.
    static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const int button = event.cbutton.button;
    const SDL_Keycode key = button < int(PadButton::None) ? KeyForPadButton(PadButton(button)) : SDLK_UNKNOWN;
    if (key == SDLK_UNKNOWN) return;
    if (event.type == SDL_CONTROLLERBUTTONDOWN) PadPress(key, PadHeldCode(instance, button), now);
    else PadRelease(PadHeldCode(instance, button), now);
}

void SdlHost::PadPress(int32_t key, int heldCode, uint64_t now) {
    QueueRepeats(now);
    if (pause_.Paused()) {
        EndPause();
        return;
    }
    // A direction repeats as a held key; a button types once and leaves a
    // direction held on the pad repeating.
    if (PadKeyRepeats(key)) held_.Press(key, now, heldCode);
    if (std::optional<Keystroke> keystroke = KeystrokeFor(key, KMOD_NONE)) QueueKey(*keystroke);
}

void SdlHost::PadRelease(int heldCode, uint64_t now) {
    QueueRepeats(now);
    held_.Release(heldCode);
}

void SdlHost::ClosePads() {
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
}

void SdlHost::QueueRepeats(uint64_t now) {
    const uint64_t owed = held_.TakeRepeatsDue(now);
    if (owed == 0) return;
    // A repeat types what the key gives with the modifiers held now.
    const std::optional<Keystroke> keystroke = KeystrokeFor(held_.Key(), SDL_GetModState());
    for (uint64_t n = 0; keystroke && n < owed; ++n) QueueKey(*keystroke);
}

void SdlHost::QueueKey(Keystroke key) { typed_.Add(key); }

void SdlHost::PumpEvents(KeyboardSink& keys) {
    PollEvents();
    HoldWhilePaused();
    typed_.DeliverTo(keys);
}

bool SdlHost::QuitRequested() { return quit_ || (stopFlag_ && *stopFlag_ != 0); }

void SdlHost::WaitKeyWithoutWindow() {
    std::fflush(stdout);
    // On a terminal any key will do, not only Enter.
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR && !QuitRequested()) {
    }
    if (terminal) {
        // The rest of a key that sends several bytes (an arrow) is dropped,
        // not left for the shell.
        tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
}

void SdlHost::EchoConsole(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- volume

// A muted run is heard again from the volume it would have had, one step
// up or down: what it remembers is then a volume the player chose.
void SdlHost::StepVolume(int steps) {
    muted_ = false;
    volume_ = SteppedVolume(volume_, steps);
    UpdateGain();
    volumeNoteUntil_ = MicrosNow() + VolumeNoteMicros;
    Repaint();
}
