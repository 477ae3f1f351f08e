#include "host/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "host/gamepad_map.h"
#include "host/overlay.h"
#include "host/speaker_synth.h"
#include "host/volume.h"

// The page's side (web/web_host.js): these only hand over to it.

// Columns `left` to `right` of rows `first` to `last` of the 640 x 480
// colour numbers, through `rgb`.
EM_JS(void, WebPresent, (const uint8_t* pixels, const uint32_t* rgb, int first, int last, int left, int right), {
    Module.rotorcaveHost.present(pixels, rgb, first, last, left, right);
});
EM_JS(void, WebShowCanvas, (int shown), { Module.rotorcaveHost.showCanvas(shown != 0); });
// The oldest keyboard event not yet taken: 1 (down), 2 (up) or 0 (none);
// its DOM code into `code`, its flags (KeyFlag...), the touch control that
// typed it (0 for the keyboard) and its page time (ms) beside.
EM_JS(int, WebNextKeyEvent, (char* code, int codeSize, int* flags, int* control, double* millis), {
    return Module.rotorcaveHost.nextKeyEvent(code, codeSize, flags, control, millis);
});
// The pitch the speaker really gives, the tone the program asked for.
EM_JS(void, WebSetTone, (double pitch, int hz, double millis), {
    Module.rotorcaveHost.setTone(pitch, hz, millis);
});
EM_JS(void, WebEcho, (const char* utf8, int bytes), { Module.rotorcaveHost.echo(utf8, bytes); });
EM_JS(void, WebHalt, (int code), { Module.rotorcaveHost.halt(code); });
// Whether a gamepad was plugged in (never while the page is hidden: the pads
// are not asked then, and keep the state last read); the state of pad `pad`
// (its standard layout's buttons as bits, its left stick from -32768 to
// 32767), or false when there is none at that place.
EM_JS(int, WebPadsPlugged, (), { return Module.rotorcaveHost.padsPlugged(); });
EM_JS(int, WebReadPad, (int pad, int* buttons, int* x, int* y), {
    return Module.rotorcaveHost.readPad(pad, buttons, x, y);
});
// Whether the page can sleep a millisecond or two at a time: a timer is
// held back to 4 ms at the least, the browser's task scheduler is not.
EM_JS(int, WebCanSleepBriefly, (), { return Module.rotorcaveHost.canSleepBriefly ? 1 : 0; });
// Sleeps `millis` whole milliseconds through the task scheduler.
EM_ASYNC_JS(void, WebSleepBriefly, (int millis), {
    await Module.rotorcaveHost.sleepBriefly(millis);
});
// Sleeps until the page's next keyboard or pointer event, or `millis`.
EM_ASYNC_JS(void, WebWaitForEvent, (double millis), {
    await Module.rotorcaveHost.waitForEvent(millis);
});
// The speaker's volume: its gain, its level and the note over the picture.
EM_JS(void, WebSetVolume, (double gain, int level, const char* note), {
    Module.rotorcaveHost.setVolume(gain, level, UTF8ToString(note));
});
// The note over the picture while the game is paused (empty: none).
EM_JS(void, WebShowPause, (const char* note), { Module.rotorcaveHost.showPause(UTF8ToString(note)); });

namespace {

// The browser wakes a sleeping page no sooner than 4 ms after it asked
// (timers nested as deep as a long-running program's are clamped so): a
// shorter wait is kept by watching the clock instead.
constexpr double ShortestSleepMillis = 4;
// A brief sleep through the task scheduler asks for whole milliseconds and
// wakes a tenth to half a millisecond after them; it asks for the whole
// milliseconds left once a tenth is taken off, and the clock is watched for
// the rest. So a rocket's or a bomb's step (a Delay of 1.25 or 2.5 ms in
// every tick) keeps the processor spinning a few tenths of a millisecond at
// most, not the whole wait, and ends within a few tenths of its time, as
// near as the page's clock tells (a tenth of a millisecond).
constexpr double BriefSleepMarginMillis = 0.1;
// A long wait is taken in slices, so that the page hidden or left pauses
// the game at once; a hidden page is woken at most once a second anyway.
constexpr double SleepSliceMillis = 100;
// A pause ends with a key, a touch or the page shown again, each an event
// that wakes the program; a pad's button sends none and is read a few times
// a second. With no pad plugged in (or the page hidden: its pads are not
// read) the program sleeps until an event (a pad found is one), once a
// second at the least.
constexpr unsigned PausedPadWakeMillis = 250;
constexpr double PausedIdleWakeMillis = 1000;
// The kinds of the page's events (web_host.js).
constexpr int EventKeyDown = 1, EventKeyUp = 2, EventKeysLost = 3, EventKeysBack = 4, EventVolume = 5;
// The held key's place of a touch control, and of a pad's button or stick,
// apart from every key of the keyboard and from each other.
constexpr int32_t TouchPlace(int control) { return -(1 << 20) - control; }
constexpr int32_t PadPlace(int pad, int part) { return -(1 << 21) - (pad * 64 + part); }
constexpr int StickPart = 63;
constexpr int StandardButtons = 17;
// The flags of a keyboard event, as web_host.js sets them.
constexpr int KeyFlagShift = 1, KeyFlagCtrl = 2, KeyFlagAlt = 4, KeyFlagCapsLock = 8,
              KeyFlagNumLock = 16;

}  // namespace

WebHost::WebHost() : startMillis_(emscripten_get_now()), canSleepBriefly_(WebCanSleepBriefly() != 0) {}

uint64_t WebHost::MicrosOfPageTime(double pageMillis) const {
    return static_cast<uint64_t>(std::max(0.0, (pageMillis - startMillis_) * 1000));
}

uint64_t WebHost::HostMicros() const { return MicrosOfPageTime(emscripten_get_now()); }

uint64_t WebHost::NowMicros() { return pause_.GameMicros(HostMicros()); }

// ---------------------------------------------------------------- canvas

bool WebHost::OpenWindow() {
    if (!open_) WebShowCanvas(1);
    open_ = true;
    return true;
}

void WebHost::CloseWindow() {
    if (open_) WebShowCanvas(0);
    open_ = false;
    shownValid_ = false;
    held_.Drop();
    EndPause();
    typed_.Clear();
}

void WebHost::Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) {
    // Only the rectangle that changed since the last frame goes to the
    // canvas: the browser composites no more than that. A frame that shows
    // nothing new is not drawn again at all, so a menu waiting for a key
    // costs next to nothing.
    int first = 0, last = PictureHeight - 1, left = 0, right = PictureWidth - 1;
    if (shownValid_ && std::memcmp(rgb, shownRgb_, sizeof shownRgb_) == 0) {
        const auto rowChanged = [&](int y) {
            // Rows not drawn on since the last frame are not looked at; the
            // library's memcmp takes 40 us for the whole picture, half the
            // time of a loop that stops at the first differing word.
            const size_t at = size_t(y) * PictureWidth;
            return (!rowsDrawn || rowsDrawn[y]) &&
                   std::memcmp(pixels + at, shown_.data() + at, PictureWidth) != 0;
        };
        while (first <= last && !rowChanged(first)) ++first;
        if (first > last) return;
        while (!rowChanged(last)) --last;
        ChangedColumns(pixels, first, last, left, right);
    }
    for (int y = first; y <= last; ++y) {
        const size_t at = size_t(y) * PictureWidth + size_t(left);
        std::memcpy(shown_.data() + at, pixels + at, size_t(right - left + 1));
    }
    std::memcpy(shownRgb_, rgb, sizeof shownRgb_);
    shownValid_ = true;
    WebPresent(shown_.data(), shownRgb_, first, last, left, right);
}

// The leftmost and rightmost columns of rows `first` to `last` that differ
// from the frame shown (both rows differ somewhere).
void WebHost::ChangedColumns(const uint8_t* pixels, int first, int last, int& left, int& right) const {
    left = PictureWidth;
    right = -1;
    for (int y = first; y <= last; ++y) {
        const uint8_t* now = pixels + size_t(y) * PictureWidth;
        const uint8_t* was = shown_.data() + size_t(y) * PictureWidth;
        int x = 0;
        while (x < left && now[x] == was[x]) ++x;
        if (x == PictureWidth) continue;  // this row is as it was
        left = std::min(left, x);
        x = PictureWidth - 1;
        while (x > right && now[x] == was[x]) --x;
        right = std::max(right, x);
    }
}

// ---------------------------------------------------------------- time

void WebHost::SleepUntil(uint64_t micros) {
    for (;;) {
        const uint64_t now = NowMicros();
        if (now >= micros) return;
        const double left = static_cast<double>(micros - now) / 1000;
        if (left < ShortestSleepMillis) {
            const int brief = static_cast<int>(left - BriefSleepMarginMillis);
            if (brief < 1 || !canSleepBriefly_) break;
            WebSleepBriefly(brief);
            continue;
        }
        // A longer wait may end a little late, never early: a frame or a
        // step shown a fraction of a millisecond late is not seen, but a
        // processor kept spinning is.
        emscripten_sleep(static_cast<unsigned>(std::ceil(std::min(left, SleepSliceMillis))));
        if (left > SleepSliceMillis) {
            TakeKeyEvents();
            HoldWhilePaused();
        }
    }
    while (NowMicros() < micros) {
    }
}

// A held key repeats on the host's own time: the frames go on meanwhile.
uint64_t WebHost::WaitForEvent(uint64_t micros) {
    const uint64_t now = NowMicros();
    // A gamepad sends no events: with one plugged in, every frame reads it.
    if (!typed_.Empty() || held_.Held() || micros <= now || WebPadsPlugged()) return now;
    WebWaitForEvent(static_cast<double>(micros - now) / 1000);
    return NowMicros();
}

// ---------------------------------------------------------------- volume

void WebHost::SetVolume(int volume, bool showNote) {
    volume_ = std::clamp(volume, 0, 100);
    WebSetVolume(VolumeGain(volume_), volume_, showNote ? VolumeNoteText(volume_).c_str() : "");
}

// ---------------------------------------------------------------- pause

void WebHost::StartPause() {
    if (!open_ || !pause_.Start(HostMicros())) return;
    // Keys held now are let go in the player's mind; none repeats later.
    held_.Drop();
    // The window's note, its hint on how to go on under it.
    WebShowPause((PauseNoteText() + "\n" + PauseHintText()).c_str());
}

void WebHost::EndPause() {
    if (pause_.End(HostMicros())) WebShowPause("");
}

void WebHost::HoldWhilePaused() {
    const auto waitAWhile = [this] {
        if (WebPadsPlugged()) emscripten_sleep(PausedPadWakeMillis);
        else WebWaitForEvent(PausedIdleWakeMillis);
        TakeKeyEvents();
    };
    pause_.HoldWhilePaused([this] { return HostMicros(); }, waitAWhile, [] { return false; });
}

// ---------------------------------------------------------------- keyboard

void WebHost::TakeKeyEvents() {
    char code[32];
    int flags = 0, control = 0;
    double millis = 0;
    while (const int kind = WebNextKeyEvent(code, sizeof code, &flags, &control, &millis)) {
        const uint64_t at = MicrosOfPageTime(millis);
        QueueRepeats(at);
        TakeKeyEvent(kind, code, flags, control, at);
    }
    ReadPads(HostMicros());
    QueueRepeats(HostMicros());
}

void WebHost::TakeKeyEvent(int kind, std::string_view code, int flags, int control, uint64_t at) {
    // The page hidden, or the browser's window left: the keys cannot come
    // here (a key let go elsewhere never comes back up), and the game
    // pauses as the window's does.
    if (kind == EventKeysLost || kind == EventKeysBack) {
        held_.Drop();
        kind == EventKeysLost ? StartPause() : EndPause();
        return;
    }
    if (kind == EventVolume) {
        SetVolume(flags, code == "shown");
        return;
    }
    // The volume keys are the page's, as they are the window's: the game
    // never sees them, and they leave a pause as it is.
    if (code == "F9" || code == "F10") {
        if (kind == EventKeyDown) SetVolume(SteppedVolume(volume_, code == "F10" ? 1 : -1), true);
        return;
    }
    // The key that ends a pause is not the game's, nor any typed during it.
    if (kind == EventKeyDown && pause_.Paused()) {
        EndPause();
        return;
    }
    if (control != 0) {
        PadLikeKey(kind == EventKeyDown, KeyForDomCode(code), TouchPlace(control), at);
        return;
    }
    modifiers_ = ModifiersForDom(flags & KeyFlagShift, flags & KeyFlagCtrl, flags & KeyFlagAlt,
                                 flags & KeyFlagCapsLock, flags & KeyFlagNumLock);
    // The Pause key is the page's, as it is the window's.
    if (code == "Pause") {
        if (kind == EventKeyDown) StartPause();
        return;
    }
    const KeyCode key = KeyForDomCode(code);
    if (key == 0) return;
    if (kind == EventKeyUp) {
        held_.Release(key);
        return;
    }
    // The browser's own repeat never comes here; the PC's is made below.
    held_.Press(key, at);
    QueueKey(key, modifiers_);
}

void WebHost::PadLikeKey(bool down, KeyCode key, int32_t place, uint64_t at) {
    if (!down) {
        held_.Release(place);
        return;
    }
    if (key == 0) return;
    QueueKey(key, 0);
    // A direction repeats while it is held; the other keys type once a
    // press and leave the direction repeating.
    if (PadKeyRepeats(key)) held_.Press(key, at, place);
}

// ---------------------------------------------------------------- gamepads

void WebHost::ReadPads(uint64_t now) {
    // Nothing is asked of the browser until a pad was plugged in.
    if (!WebPadsPlugged()) return;
    for (int i = 0; i < int(pads_.size()); ++i) {
        int buttons = 0, x = 0, y = 0;
        if (!WebReadPad(i, &buttons, &x, &y)) buttons = x = y = 0;
        Pad& pad = pads_[i];
        for (int b = 0; b < StandardButtons; ++b) {
            const bool down = (buttons >> b) & 1;
            if (down == bool((pad.buttons >> b) & 1)) continue;
            PadKey(down, KeyForPadButton(PadButtonOfStandardIndex(b)), PadPlace(i, b), now);
        }
        pad.buttons = buttons;
        const KeyCode arrow = StickArrow(int16_t(x), int16_t(y), pad.stickKey);
        if (arrow == pad.stickKey) continue;
        PadKey(false, pad.stickKey, PadPlace(i, StickPart), now);
        pad.stickKey = arrow;
        PadKey(true, arrow, PadPlace(i, StickPart), now);
    }
}

void WebHost::PadKey(bool down, KeyCode key, int32_t place, uint64_t at) {
    if (key == 0) return;
    // As a key: the press that ends a pause is not the game's.
    if (down && pause_.Paused()) {
        EndPause();
        return;
    }
    PadLikeKey(down, key, place, at);
}

void WebHost::QueueRepeats(uint64_t now) {
    // A repeat types what the key gives with the modifiers held now.
    for (uint64_t n = held_.TakeRepeatsDue(now); n > 0; --n) QueueKey(held_.Key(), modifiers_);
}

void WebHost::QueueKey(KeyCode key, uint16_t modifiers) {
    const std::optional<Keystroke> keystroke = KeystrokeFor(key, modifiers);
    if (keystroke) typed_.Add(*keystroke);
}

void WebHost::PumpEvents(KeyboardSink& keys) {
    TakeKeyEvents();
    HoldWhilePaused();
    typed_.DeliverTo(keys);
}

void WebHost::WaitKeyWithoutWindow() {
    // The page always has its canvas; this waits for a key all the same.
    for (;;) {
        TakeKeyEvents();
        if (!typed_.Empty()) break;
        emscripten_sleep(20);
    }
    typed_.Clear();
}

// ---------------------------------------------------------------- sound, console

void WebHost::SetTone(uint16_t hz) { WebSetTone(PitToneHz(hz), hz, emscripten_get_now()); }

void WebHost::EchoConsole(std::string_view utf8) {
    WebEcho(utf8.data(), static_cast<int>(utf8.size()));
}

void WebHost::NoteHalt(uint16_t code) { WebHalt(code); }
