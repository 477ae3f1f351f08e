// The player's rocket and bomb destroy enemies.
#pragma once

void CheckEnemyHits();
