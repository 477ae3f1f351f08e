// The game counts in 16-bit signed numbers, and so do its sums: 32767 + 1
// is -32768, as on the machine it was written for. Every coordinate that a
// rule adds to, moves or compares goes through these two, so an enemy
// placed at the far end of the number range by its file is tested as the
// game always tested it.
#pragma once

#include <cstdint>

constexpr int16_t Add16(int16_t a, int16_t b) { return int16_t(a + b); }
constexpr int16_t Sub16(int16_t a, int16_t b) { return int16_t(a - b); }
