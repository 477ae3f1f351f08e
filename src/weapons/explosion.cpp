/*
 * Draws an explosion as discs of one size, each covering the last.
 */
#include "weapons/explosion.h"

#include "core/game_state.h"
#include "dos/crt.h"
#include "dos/graph.h"

void Explosion(int16_t x, int16_t y, int16_t radius, uint16_t firstColour, uint16_t waitUnits,
               uint16_t hz) {
    // From 0 this draws eight discs, from 1 seven.
    for (uint16_t colour = firstColour; colour <= BackgroundColor; ++colour) {
        SetColor(colour);
        SetFillStyle(SolidFill, colour);
        FillEllipse(x, y, uint16_t(radius), uint16_t(radius));
        Delay(waitUnits);
        Sound(hz);
    }
}
