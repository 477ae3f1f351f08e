#include "enemies/enemy_rockets.h"

void EnemiesFire() {
}

void MoveEnemyRockets() {
}

void RetireEnemyRockets() {
}
