#include "heli/crash.h"

#include "core/data_files.h"
#include "core/file_failure.h"
#include "core/game_state.h"
#include "core/main_program.h"
#include "core/sums16.h"
#include "dos/crt.h"
#include "dos/graph.h"
#include "weapons/explosion.h"

namespace {

constexpr int16_t CrashRadius = 50;
constexpr uint16_t FrameWait = 500;
constexpr uint16_t FirstTone = 1000;
constexpr uint16_t ExplosionTone = 2000;

bool Solid(int x, int y) { return GetPixel(int16_t(x), int16_t(y)) != BackgroundColor; }

// The columns just left and right of the box, row by row from the top.
bool CrashAtSides() {
    for (int y = G.HeliY; y <= G.HeliY + 30; ++y) {
        if (Solid(G.HeliX - 2, y) || Solid(G.HeliX + 52, y)) return true;
    }
    return false;
}

// The rows just above and below the box, column by column from the left.
bool CrashAtTopOrBottom() {
    for (int x = G.HeliX; x <= G.HeliX + 50; ++x) {
        if (Solid(x, G.HeliY - 2) || Solid(x, G.HeliY + 32)) return true;
    }
    return false;
}

}  // namespace

// The frame two pixels outside the box: the ring between and the frame's
// corners are never looked at. The first hit ends the scan: once the player
// has chosen the next game, the old game's probes have nothing left to say
// about the new one (going on with them blew up the new helicopter at its
// start, game after game). The rest of the tick runs on the new game.
void CheckHeliCrash() {
    if (CrashAtSides() || CrashAtTopOrBottom()) DestroyHeli(CrashRadius, GameEnd::Crash);
}

void DestroyHeli(int16_t radius, GameEnd how) {
    Sound(FirstTone);
    Explosion(Add16(G.HeliX, 25), Add16(G.HeliY, 15), radius, 0, FrameWait, ExplosionTone);
    // On a missing wreck the explosion's tone goes on through the wait for a key.
    LoadImageOrFail(WreckX, WreckY, DataFile::Wreck, false, 5, Closing::Stop, true);
    ReturnToMenu(how);
}
