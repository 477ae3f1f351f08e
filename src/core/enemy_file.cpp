// The enemy placements of a screen: after the two counts, an x and a y for
// each enemy of kind 1, then for each of kind 2, one value a line.
#include "core/enemy_file.h"

#include "core/game_state.h"

namespace {

// Reads `count` pairs into the table. A table has three slots: pairs beyond
// the third are read and dropped, so that the values of the next kind are
// still read from their own lines. A count of 0 or less reads nothing.
void ReadKind(TextFile& file, int16_t count, Enemy* table) {
    for (int i = 1; i <= count; ++i) {
        const int16_t x = ReadLnInteger(file);
        const int16_t y = ReadLnInteger(file);
        if (i > EnemySlots) continue;
        table[i].X = x;
        table[i].Y = y;
        table[i].Dead = 0;
        table[i].Active = 1;
    }
}

}  // namespace

void ReadEnemyPlacements(TextFile& file, int16_t n1, int16_t n2) {
    ReadKind(file, n1, G.Enemies1);
    ReadKind(file, n2, G.Enemies2);
}
