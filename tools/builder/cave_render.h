// Turns a screen's description into the picture the player sees: rock with
// texture and shading (dark outline, darker bands along every face, grains
// and patches inside), loose bricks where rock is meant to be blown away,
// and free space in exactly colour 7.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "level_source.h"

// Colours of one kind of rock. None of them is 7, the colour of free space.
struct RockTheme {
    std::string name;
    uint8_t outline;          // the pixel row that touches free space
    std::vector<uint8_t> bands;  // the next rows in, from the face inwards
    uint8_t body;             // most of the rock
    uint8_t patches;          // large soft patches
    uint8_t grains;           // small scattered grains
    uint8_t top;              // the surface of floors and ledges (moss, sand, frost)
};

// The theme of that name; false when there is none.
bool FindRockTheme(const std::string& name, RockTheme& theme);

struct RenderedScreen {
    Picture screen;                 // 640 x 480 as the game shows it
    std::vector<uint8_t> digLabel;  // per pixel: 0, or 1 + the index of its dig block
    std::vector<DigWeapon> digWeapons;  // per dig block: the weapon meant for it
};

// Draws the screen on the canvas and shades it. `seed` makes the texture
// differ from screen to screen and stay the same from build to build.
RenderedScreen RenderScreen(const ScreenSource& source, const RockTheme& theme, int rough, uint32_t seed);

// How far from the left and the right edge an outline keeps exactly to its
// points, so that screens meet where they are joined and the way in is as
// the description says.
constexpr int ExactFromLeft = 170;
constexpr int ExactFromRight = 80;

// The line of an outline at column x (smooth between its points, wandering
// by up to `rough` pixels away from the screen's left and right edges).
int OutlineAt(const std::vector<OutlinePoint>& outline, int x, int rough, uint32_t seed);
