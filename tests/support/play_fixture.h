// A game in progress without the menus: graphics on, a screen drawn by the
// test, the six sprites captured from plain shapes, the helicopter placed
// and drawn, the weapons idle and the drawing settings as play leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/main_program.h"
#include "dos/crt.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "support/test_support.h"

namespace play {

// Colours of the fixture sprites' solid parts.
constexpr uint8_t HeliRightColour = 14;
constexpr uint8_t HeliLeftColour = 13;
constexpr uint8_t RocketColour = 15;
constexpr uint8_t HeliUpColour = 12;
constexpr uint8_t EnemyRocketColour = 5;
constexpr uint8_t Rock = 8;  // what the fixture walls are made of

// Draws a w x h sprite on the blank screen, solid out to its edges (as the
// shipped pictures reach their edges, so that a wiping box one column or
// row short leaves a trail), captures it and clears the place again.
inline void* CaptureShape(int16_t w, int16_t h, uint8_t colour, uint16_t& size) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, int16_t(w - 1), int16_t(h - 1));
    size = ImageSize(0, 0, int16_t(w - 1), int16_t(h - 1));
    void* buffer = GetMem(size);
    GetImage(0, 0, int16_t(w - 1), int16_t(h - 1), buffer);
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, int16_t(w - 1), int16_t(h - 1));
    return buffer;
}

// Small icons of the three weapons: a solid square with a grey frame.
inline void WriteIcons() {
    for (int weapon = 1; weapon <= 3; ++weapon) {
        Picture icon(20, 20, 7);
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 18; ++x) icon.at(x, y) = uint8_t(weapon);
        WriteGamePicture("images\\wea" + std::to_string(weapon) + ".stg", icon);
    }
}

// Graphics on, the whole screen free space, sprites captured, helicopter
// drawn at (x, y) facing right, rocket and bomb idle, weapon 1.
inline void StartPlay(int16_t x, int16_t y) {
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, 639, 479);
    G.HeliRightSprite = CaptureShape(51, 31, HeliRightColour, G.HeliSpriteSize);
    G.HeliLeftSprite = CaptureShape(51, 31, HeliLeftColour, G.HeliSpriteSize);
    G.RocketRightSprite = CaptureShape(19, 7, RocketColour, G.RocketSpriteSize);
    G.RocketLeftSprite = CaptureShape(19, 7, RocketColour, G.RocketSpriteSize);
    G.HeliUpSprite = CaptureShape(51, 16, HeliUpColour, G.HeliUpSpriteSize);
    G.EnemyRocketSprite = CaptureShape(19, 7, EnemyRocketColour, G.EnemyRocketSpriteSize);
    SetKeyCodes();
    G.Level = 1;
    G.Screen = 1;
    G.Weapon = 1;
    G.HeliX = x;
    G.HeliY = y;
    G.HeliFacing = 0;
    G.Rocket = Projectile{x, y, 0, 1};
    G.Bomb = BombRecord{1, 1, 1};
    for (int i = 1; i <= EnemySlots; ++i) G.EnemyRockets[i].Idle = 1;
    SetColor(7);
    SetFillStyle(SolidFill, 7);
    DrawHeli();
}

inline void Wall(int x1, int y1, int x2, int y2, uint8_t colour = Rock) {
    const uint16_t fill = GetFillColor();
    SetFillStyle(SolidFill, colour);
    Bar(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
    SetFillStyle(SolidFill, fill);
}

inline uint16_t Pixel(int x, int y) { return GetPixel(int16_t(x), int16_t(y)); }

// A rectangle of the screen, corners included.
struct Box {
    int x1, y1, x2, y2;
};
constexpr Box Nowhere{-1, -1, -1, -1};

// Pixels of `colour` anywhere on the screen outside `box`.
inline int StrayPixels(uint16_t colour, Box box) {
    int stray = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if ((x < box.x1 || x > box.x2 || y < box.y1 || y > box.y2) && Pixel(x, y) == colour) ++stray;
    return stray;
}

// Pixels of `box` that are not `colour`.
inline int PixelsNotOf(uint16_t colour, Box box) {
    int other = 0;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x) other += Pixel(x, y) != colour;
    return other;
}

// One frame of an explosion as the screen shows it during the frame's wait.
struct Frame {
    uint16_t units;
    uint16_t centre;   // colour at the centre
    uint16_t rim;      // colour on the disc's edge, radius pixels right of the centre
    uint16_t outside;  // colour one pixel beyond the edge
    uint16_t tone;     // what the speaker plays during the wait
};

// Records every wait from now on, with the disc around (cx, cy).
inline std::vector<Frame>& WatchExplosion(Machine& m, int cx, int cy, int radius) {
    static std::vector<Frame> frames;
    frames.clear();
    m.host.onDelay = [&m, cx, cy, radius](uint16_t units) {
        frames.push_back(Frame{units, Pixel(cx, cy), Pixel(cx + radius, cy), Pixel(cx + radius + 1, cy),
                               m.host.Tone()});
    };
    return frames;
}

// What every frame of an explosion shows: the disc in `firstColour`, then
// one colour more a frame up to 7 (free space), each frame waiting `units`,
// the centre and the rim in the frame's colour and nothing beyond the rim;
// the speaker plays `firstTone` during the first frame and `tone` after.
struct ExplosionLook {
    uint16_t units;
    uint16_t tone;
    uint16_t firstTone = 0;
    uint16_t firstColour = 0;
};

inline void ExpectExplosion(const std::vector<Frame>& frames, const ExplosionLook& look) {
    ASSERT_EQ(frames.size(), size_t(8 - look.firstColour));
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("explosion frame " + std::to_string(i));
        const uint16_t colour = uint16_t(look.firstColour + i);
        EXPECT_EQ(frames[i].units, look.units);
        EXPECT_EQ(frames[i].centre, colour);
        EXPECT_EQ(frames[i].rim, colour);
        EXPECT_EQ(frames[i].outside, 7);
        EXPECT_EQ(frames[i].tone, i == 0 ? look.firstTone : look.tone);
    }
}

// The pitches the speaker went through since the logs were cleared,
// starting from `before`, repeats of the same pitch folded together.
inline std::vector<uint16_t> ToneSequence(const HeadlessHost& host, uint16_t before = 0) {
    std::vector<uint16_t> seq{before};
    for (const auto& change : host.Tones()) {
        if (seq.empty() || seq.back() != change.hz) seq.push_back(change.hz);
    }
    return seq;
}

inline int CountDelays(const HeadlessHost& host, uint16_t units) {
    int n = 0;
    for (const auto& d : host.Delays()) n += d.units == units;
    return n;
}

}  // namespace play
