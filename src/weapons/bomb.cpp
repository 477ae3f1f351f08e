#include "weapons/bomb.h"

void DropBomb() {
}

void MoveBomb() {
}

void CheckBombImpact() {
}
