// The explosion every weapon and every wreck plays: filled discs drawn one
// over the other at one centre, each with its own wait and a speaker tone.
#pragma once

#include <cstdint>

// Frames in colours firstColour to 7. Each frame: drawing colour and solid
// fill in the frame's colour, the disc, the wait, then the tone. The last
// disc is the background colour, so the explosion leaves a hole of free
// space of that radius, and the fill and drawing colour stay at 7 after it.
// The tone keeps sounding until the caller silences it.
void Explosion(int16_t x, int16_t y, int16_t radius, uint16_t firstColour, uint16_t waitUnits,
               uint16_t hz);
