// Enemies steer around rock, dodge the player's weapons, chase and ram the
// helicopter.
#pragma once

void MoveEnemies();
