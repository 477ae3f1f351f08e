#include "enemies/pursuit.h"

void MoveEnemies() {
}
