// The program's icon for the desktop: the game's own helicopter, drawn from
// its sprite at the sizes of the hicolor icon theme.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bmp_writer.h"

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

// The helicopter `sprite` on a square of `size` pixels, 0xAARRGGBB, its
// light grey surroundings transparent. From 64 px up every sprite pixel is
// a whole block of pixels; smaller icons average the sprite down.
std::vector<uint32_t> DrawIcon(const Picture& sprite, int size);

// Writes <dir>/<size>x<size>/apps/rotorcave.png for every size.
bool WriteIcons(const Picture& sprite, const std::string& dir, std::string& error);
