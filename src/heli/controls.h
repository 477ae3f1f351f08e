// The player's keys and the slow sinking of the helicopter.
#pragma once

// First step of every tick: at most one key code, the weapon icon, then one
// rocket step and one bomb step.
void HandleKey();
// Last step of every tick: the helicopter sinks 4 pixels every 101st tick.
void Drift();
