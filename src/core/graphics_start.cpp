#include "core/graphics_start.h"

void StartGraphics() {
}

void StopGraphics() {
}
