#include "heli/screen_change.h"

void CheckScreenExit() {
}

void LoadScreenEnemies() {
}
