#include "core/enemy_file.h"

void ReadEnemyPlacements(TextFile& file, int16_t n1, int16_t n2) {
}
