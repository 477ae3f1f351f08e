#include "enemies/destruction.h"

void CheckEnemyHits() {
}
