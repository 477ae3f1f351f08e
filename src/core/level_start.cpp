#include "core/level_start.h"

void StartLevel() {
}
