// Weapon 3: the climb charge that lifts the helicopter until something is
// close above it.
#pragma once

void Climb();
