#include "weapons/rocket.h"

void FireRocket() {
}

void MoveRocket() {
}

void CheckRocketImpact() {
}
