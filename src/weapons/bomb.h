// Weapon 2: the bomb that falls from under the helicopter.
#pragma once

// The fire key with weapon 2: drop, or detonate the falling bomb.
void DropBomb();
// One fall step of 2 pixels.
void MoveBomb();
// The pixel below the bomb.
void CheckBombImpact();
