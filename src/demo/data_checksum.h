// The checksum of the game data a demo was recorded on: every picture, enemy
// file and levels.inf the game reads (the table of core/data_files.h),
// found as the game finds them.
#pragma once

#include <cstdint>
#include <string>

struct Demo;

// CRC-32 over each file's name, then its length and bytes (or a mark that it
// is missing), in a fixed order; from the current directory.
uint32_t GameDataChecksum();
// Empty when `demo` was recorded on the data here; otherwise the message.
std::string CheckDemoData(const Demo& demo);
