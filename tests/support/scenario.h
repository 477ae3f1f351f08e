// Scripts and readings shared by the tests that run the whole program on
// the headless host: the menu keys, the start-up text, tone counts, and the
// screen as the program left it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/level_start.h"
#include "core/main_program.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "support/test_support.h"

namespace scenario {

constexpr uint8_t ScanUp = 72;
constexpr uint8_t ScanDown = 80;
constexpr uint8_t Enter = '\r';
constexpr uint8_t Esc = 27;

// What every graphics start writes on the console, as echoed in UTF-8.
inline const std::string StartupText =
    " Инициация графики ......\n"
    "  Графический драйвер успешно загружен! ";
// The echo of `count` graphics starts in a row: the console cleared for each
// start after the first puts it on a line of its own.
inline std::string Startups(int count) {
    std::string text = StartupText;
    for (int i = 1; i < count; ++i) text += "\n" + StartupText;
    return text;
}

inline void Down(HeadlessHost& host, int times = 1) {
    for (int i = 0; i < times; ++i) host.TypeExtended(ScanDown);
}
inline void Up(HeadlessHost& host, int times = 1) {
    for (int i = 0; i < times; ++i) host.TypeExtended(ScanUp);
}

// From the menu with its cursor on the first entry: the exit entry.
inline void ExitFromMenu(HeadlessHost& host) {
    Down(host, 3);
    host.Type(Enter);
}

// From the menu: play, then the level `level` (1 to 5) in the selection.
inline void PlayLevel(HeadlessHost& host, int level) {
    host.Type(Enter);
    Down(host, level - 1);
    host.Type(Enter);
}

// How many times the speaker started to sound `hz`.
inline int CountTones(const HeadlessHost& host, uint16_t hz) {
    int n = 0;
    for (const auto& change : host.Tones()) n += change.hz == hz;
    return n;
}

inline int CountDelays(const HeadlessHost& host, uint16_t units) {
    int n = 0;
    for (const auto& d : host.Delays()) n += d.units == units;
    return n;
}

// The colour number the screen memory holds at (x, y); it stays readable
// after graphics are closed and the program has ended.
inline uint8_t ScreenAt(int x, int y) { return ScreenPixels()[y * ScreenWidth + x]; }

inline std::vector<uint8_t> ScreenCopy() {
    const uint8_t* p = ScreenPixels();
    return std::vector<uint8_t>(p, p + ScreenWidth * ScreenHeight);
}

// How many pixels of `colour` the rectangle holds, corners included.
inline int CountColour(int x1, int y1, int x2, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += ScreenAt(x, y) == colour;
    return n;
}

// Graphics on and the palette kept, as the menus leave them, then the
// level start itself, as the level selection makes it.
inline void StartGameAt(uint8_t level) {
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    GetPalette(G.DefaultPalette);
    G.Level = level;
    StartLevel();
}

// The picture file as a 4-bit bitmap would be, but claiming 8 bits per
// pixel: the loader refuses it.
inline std::string EightBitPicture(int w, int h) {
    std::vector<uint8_t> bytes = EncodeBmp(Picture(w, h, 7));
    bytes[28] = 8;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace scenario
