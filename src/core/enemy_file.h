// The screen enemy file: the counts of both kinds, then an x and a y for each
// enemy, one value a line.
#pragma once

#include <cstdint>

#include "dos/dos.h"

// Reads the placements that follow the two counts: n1 pairs into Enemies1,
// then n2 pairs into Enemies2, each slot filled made active and alive. Only
// three fit a table: the pairs beyond the third of a kind are read and
// skipped, so the other kind still gets its own values.
void ReadEnemyPlacements(TextFile& file, int16_t n1, int16_t n2);
