#include "weapons/climb.h"

void Climb() {
}
