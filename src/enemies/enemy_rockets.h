// Rockets fired by enemies of the second kind, level with the helicopter.
#pragma once

// Launches a rocket from each live kind-2 enemy level with the helicopter.
void EnemiesFire();
// Moves every enemy rocket in flight by 2 pixels.
void MoveEnemyRockets();
// Frees rockets that have left the screen.
void RetireEnemyRockets();
