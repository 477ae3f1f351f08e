#include "heli/crash.h"

#include "core/game_state.h"
#include "core/main_program.h"
#include "display/crt.h"
#include "display/graph.h"
#include "display/image_loader.h"
#include "weapons/explosion.h"

namespace {

constexpr int16_t CrashRadius = 50;
constexpr uint16_t FrameWait = 500;
constexpr uint16_t FirstTone = 1000;
constexpr uint16_t ExplosionTone = 2000;

bool Solid(int x, int y) { return GetPixel(int16_t(x), int16_t(y)) != BackgroundColor; }

}  // namespace

// The frame two pixels outside the box: the ring between and the frame's
// corners are never looked at. A hit does not stop the scan: once the
// player has started the next game, the remaining probes look at the new
// game's screen around the helicopter's new position.
void CheckHeliCrash() {
    const int top = G.HeliY;
    for (int y = top; y <= top + 30; ++y) {
        if (Solid(G.HeliX - 2, y)) DestroyHeli(CrashRadius);
        if (Solid(G.HeliX + 52, y)) DestroyHeli(CrashRadius);
    }
    const int left = G.HeliX;
    for (int x = left; x <= left + 50; ++x) {
        if (Solid(x, G.HeliY - 2)) DestroyHeli(CrashRadius);
        if (Solid(x, G.HeliY + 32)) DestroyHeli(CrashRadius);
    }
}

void DestroyHeli(int16_t radius) {
    Sound(FirstTone);
    Explosion(int16_t(G.HeliX + 25), int16_t(G.HeliY + 15), radius, 0, FrameWait, ExplosionTone);
    G.LoadResult = LoadImage(260, 200, "images\\dead.stg", false, 5);
    if (G.LoadResult == -1 || G.LoadResult == -2) {
        // The explosion's tone goes on through the wait for a key.
        FatalFileError(" Ошибка файла images\\dead.stg! ", Closing::Stop, true);
    }
    ReturnToMenu();
}
