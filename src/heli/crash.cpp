#include "heli/crash.h"

void CheckHeliCrash() {
}

void DestroyHeli(int16_t radius) {
}
