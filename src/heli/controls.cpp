#include "heli/controls.h"

void HandleKey() {
}

void Drift() {
}
