/*
 * Holds the one game state and draws or erases the helicopter at its position.
 */
#include "core/game_state.h"

GameState G;

// Sprite pointers are overwritten, not freed: free them first.
void ClearGameState() { G = GameState{}; }

void DrawHeli() {
    if (G.HeliFacing == 1) PutImage(G.HeliX, G.HeliY, G.HeliLeftSprite, CopyPut);
    if (G.HeliFacing == 0) PutImage(G.HeliX, G.HeliY, G.HeliRightSprite, CopyPut);
}

void EraseHeli() {
    SetFillStyle(SolidFill, BackgroundColor);
    Bar(G.HeliX, G.HeliY, G.HeliX + 50, G.HeliY + 30);
}
