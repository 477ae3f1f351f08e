// The headless host: see headless_host.h.
#include "host/headless_host.h"

#include <algorithm>
#include <cstdio>

#include "dos/dos.h"
#include "dos/platform.h"

namespace {

std::string Seconds(uint64_t micros) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", double(micros) / 1e6);
    return text;
}

// The last line the program wrote on the console, to say where it stood
// when the script ran out.
std::string LastConsoleLine(const std::string& console) {
    size_t end = console.find_last_not_of("\r\n ");
    if (end == std::string::npos) return {};
    size_t start = console.find_last_of('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return console.substr(start, end - start + 1);
}

}  // namespace

HeadlessHost::HeadlessHost() = default;

// --- The script.

void HeadlessHost::Type(uint8_t character) { TypeBurstOrKey({Keystroke{character, 0}}, false); }

void HeadlessHost::TypeExtended(uint8_t scanCode) {
    TypeBurstOrKey({Keystroke{0, scanCode}}, false);
}

void HeadlessHost::TypeText(std::string_view characters) {
    for (char c : characters) Type(uint8_t(c));
}

void HeadlessHost::TypeBurst(const std::vector<Keystroke>& keys) { TypeBurstOrKey(keys, true); }

void HeadlessHost::TypeWindowClose() {
    ScriptItem item;
    item.closeWindow = true;
    item.waitBefore = pendingWait_;
    pendingWait_ = 0;
    script_.push_back(std::move(item));
}

void HeadlessHost::TypeBurstOrKey(const std::vector<Keystroke>& keys, bool burst) {
    ScriptItem item;
    item.keys = keys;
    item.burst = burst;
    item.waitBefore = pendingWait_;
    pendingWait_ = 0;
    script_.push_back(std::move(item));
}

void HeadlessHost::WaitMicros(uint64_t micros) { pendingWait_ += micros; }

// A wait at the very end of the script still holds back the moment the
// script counts as used up: once the program has read everything before it,
// it becomes an item with no keys.
void HeadlessHost::FlushTrailingWait() {
    if (next_ >= script_.size() && pendingWait_ > 0) TypeBurstOrKey({}, true);
}

void HeadlessHost::SetIdleLimitMicros(uint64_t micros) { idleLimit_ = micros; }

bool HeadlessHost::ScriptDone() const { return next_ >= script_.size(); }

bool HeadlessHost::NextKeyDue() const {
    return next_ < script_.size() && now_ - lastTyped_ >= script_[next_].waitBefore;
}

void HeadlessHost::RequestQuit() { quitRequested_ = true; }

// --- The machine.

void HeadlessHost::SetWindowAvailable(bool available) { windowAvailable_ = available; }

bool HeadlessHost::WindowOpen() const { return windowOpen_; }

// --- The logs.

const std::vector<HeadlessHost::ToneChange>& HeadlessHost::Tones() const { return tones_; }

const std::vector<HeadlessHost::PaletteChange>& HeadlessHost::Palettes() const {
    return palettes_;
}

const std::vector<HeadlessHost::DelayCall>& HeadlessHost::Delays() const { return delays_; }

int HeadlessHost::Presents() const { return presents_; }

const std::vector<uint64_t>& HeadlessHost::PresentTimes() const { return presentTimes_; }

const std::vector<HeadlessHost::ConsoleText>& HeadlessHost::ConsoleLog() const {
    return consoleLog_;
}

std::string HeadlessHost::ConsoleOutput() const { return console_; }

uint64_t HeadlessHost::Now() const { return now_; }

uint16_t HeadlessHost::Tone() const { return tone_; }

void HeadlessHost::ClearLogs() {
    tones_.clear();
    palettes_.clear();
    delays_.clear();
    presents_ = 0;
    presentTimes_.clear();
    console_.clear();
    consoleLog_.clear();
}

// --- Host.

bool HeadlessHost::OpenWindow() {
    windowOpen_ = windowAvailable_;
    return windowOpen_;
}

void HeadlessHost::CloseWindow() { windowOpen_ = false; }

void HeadlessHost::Present(const uint8_t* pixels, const uint32_t rgb[16], const uint8_t* rowsDrawn) {
    ++presents_;
    if (keepLogs_) presentTimes_.push_back(now_);
    if (!keepShown_) return;
    std::copy(rgb, rgb + 16, shownRgb_);
    if (!rowsDrawn || shownPixels_.empty()) {
        shownPixels_.assign(pixels, pixels + PictureWidth * PictureHeight);
        return;
    }
    // As the window does, only the rows drawn on are taken: a row drawn on
    // without saying so shows its old pixels here too.
    for (int y = 0; y < PictureHeight; ++y) {
        if (!rowsDrawn[y]) continue;
        const size_t at = size_t(y) * PictureWidth;
        std::copy(pixels + at, pixels + at + PictureWidth, shownPixels_.begin() + std::ptrdiff_t(at));
    }
}

uint32_t HeadlessHost::ShownRgbAt(int x, int y) const {
    if (shownPixels_.empty() || x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) return 0;
    return shownRgb_[shownPixels_[size_t(y) * PictureWidth + size_t(x)] & 15];
}

uint64_t HeadlessHost::NowMicros() { return now_; }

void HeadlessHost::SleepUntil(uint64_t micros) {
    if (micros > now_) now_ = micros;
}

// The next key comes when its wait is over; after the last one, the idle
// limit is what can happen next.
uint64_t HeadlessHost::WaitForEvent(uint64_t micros) {
    if (!waitsForEvents_) return now_;
    FlushTrailingWait();
    uint64_t until = micros;
    if (next_ < script_.size()) {
        until = std::min(until, lastTyped_ + script_[next_].waitBefore);
    } else if (idleLimit_ != 0) {
        until = std::min(until, lastTyped_ + idleLimit_ + 1);
    }
    SleepUntil(until);
    return now_;
}

void HeadlessHost::PumpEvents(KeyboardSink& keys) {
    FlushTrailingWait();
    if (NextKeyDue()) {
        const ScriptItem& item = script_[next_];
        if (item.burst || item.closeWindow || keys.Empty()) {
            for (const Keystroke& key : item.keys) keys.Push(key);
            if (item.closeWindow) quitRequested_ = true;
            lastTyped_ = now_;
            ++next_;
        }
    }
    CheckIdle(keys.Empty());
}

// The program goes on after the script ran out: waiting for a key that will
// never come, or polling without reading what waits in the buffer. Either
// way, without a limit the test would hang.
void HeadlessHost::CheckIdle(bool bufferEmpty) {
    if (!ScriptDone() || idleLimit_ == 0 || now_ - lastTyped_ <= idleLimit_) return;
    std::string message =
        bufferEmpty ? "the program waited for a key but the script has no keys left ("
                    : "the program kept polling without reading the keys it was given (";
    message += Seconds(now_ - lastTyped_) + " of virtual time since the last key, at " +
               Seconds(now_) + ")";
    std::string line = LastConsoleLine(console_);
    if (!line.empty()) message += "; last console text: \"" + line + "\"";
    throw ScriptExhausted(message);
}

bool HeadlessHost::QuitRequested() { return quitRequested_; }

void HeadlessHost::WaitKeyWithoutWindow() {
    FlushTrailingWait();
    while (next_ < script_.size()) {
        ScriptItem& item = script_[next_];
        SleepUntil(lastTyped_ + item.waitBefore);
        if (item.closeWindow) quitRequested_ = true;
        if (item.keys.empty()) {
            lastTyped_ = now_;
            ++next_;
            continue;
        }
        // One key of the item is read; a burst gives up its keys one by one.
        item.keys.erase(item.keys.begin());
        item.waitBefore = 0;
        lastTyped_ = now_;
        if (item.keys.empty()) ++next_;
        return;
    }
    std::string message =
        "the program waited for a key without a window but the script has no keys left "
        "(virtual time " +
        Seconds(now_) + ")";
    std::string line = LastConsoleLine(console_);
    if (!line.empty()) message += "; last console text: \"" + line + "\"";
    throw ScriptExhausted(message);
}

void HeadlessHost::SetTone(uint16_t hz) {
    tone_ = hz;
    if (keepLogs_) tones_.push_back({now_, hz});
}

void HeadlessHost::EchoConsole(std::string_view utf8) {
    console_.append(utf8);
    if (keepLogs_) consoleLog_.push_back({now_, std::string(utf8)});
}

void HeadlessHost::NotePalette(const uint32_t rgb[16]) {
    PaletteChange change{now_, {}};
    for (int i = 0; i < 16; ++i) change.rgb[i] = rgb[i];
    if (keepLogs_) palettes_.push_back(change);
}

void HeadlessHost::NoteDelay(uint16_t units) {
    if (keepLogs_) delays_.push_back({now_, units});
    if (onDelay) onDelay(units);
}

int RunHeadless(HeadlessHost& host, const std::function<void()>& program) {
    if (PlatformHost() != &host) UsePlatformHost(&host);
    try {
        program();
    } catch (const ProgramHalt& halt) {
        return halt.code;
    }
    return -1;
}
