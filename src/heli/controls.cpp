#include "heli/controls.h"

#include "core/data_files.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "weapons/bomb.h"
#include "weapons/climb.h"
#include "weapons/rocket.h"

namespace {

constexpr int16_t MoveStep = 5;
constexpr int16_t SinkStep = 4;
constexpr int16_t TicksBetweenSinks = 100;

void MoveVertically(int16_t dy) {
    EraseHeli();
    G.HeliY = Add16(G.HeliY, dy);
    DrawHeli();
}

// A sideways key turns and moves in one step: the sprite of the new facing
// is drawn 5 pixels further on.
void MoveSideways(int16_t dx, const void* sprite, uint8_t facing) {
    EraseHeli();
    G.HeliX = Add16(G.HeliX, dx);
    PutImage(G.HeliX, G.HeliY, sprite, CopyPut);
    G.HeliFacing = facing;
}

void Fire() {
    if (G.Weapon == 1) FireRocket();
    if (G.Weapon == 2) DropBomb();
    if (G.Weapon == 3) Climb();
}

// Every comparison is made; the codes differ, so at most one matches.
void ActOnKey() {
    if (G.LastKey == G.KeyUp) MoveVertically(-MoveStep);
    if (G.LastKey == G.KeyDown) MoveVertically(MoveStep);
    if (G.LastKey == G.KeyRight) MoveSideways(MoveStep, G.HeliRightSprite, 0);
    if (G.LastKey == G.KeyLeft) MoveSideways(-MoveStep, G.HeliLeftSprite, 1);
    if (G.LastKey == G.KeyWeapon1) G.Weapon = 1;
    if (G.LastKey == G.KeyWeapon2) G.Weapon = 2;
    if (G.LastKey == G.KeyWeapon3) G.Weapon = 3;
    if (G.LastKey == G.KeyFire) Fire();
}

// The icon is read from its file and drawn over the old one every tick,
// with light grey left out, so the old icon shows through the new one's
// grey pixels.
void DrawWeaponIcon() {
    if (G.Weapon < 1 || G.Weapon > 3) return;
    LoadImageOrFail(IconX, IconY, DataFile::WeaponIcons[G.Weapon - 1], true, uint8_t(BackgroundColor), Closing::Stop, true);
}

}  // namespace

void HandleKey() {
    if (KeyPressed()) {
        G.LastKey = int16_t(UpCase(ReadKey()));
        ActOnKey();
    }
    DrawWeaponIcon();
    MoveRocket();
    MoveBomb();
}

void Drift() {
    G.DriftCounter = Add16(G.DriftCounter, 1);
    if (G.DriftCounter > TicksBetweenSinks) {
        G.DriftCounter = 0;
        MoveVertically(SinkStep);
    }
}
