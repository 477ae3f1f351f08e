// Weapon 1: the rocket that flies from the helicopter's nose.
#pragma once

// The fire key with weapon 1: launch, or detonate the rocket in flight.
void FireRocket();
// One flight step of 2 pixels.
void MoveRocket();
// The pixel ahead of the rocket, and the retire limits off the screen.
void CheckRocketImpact();
