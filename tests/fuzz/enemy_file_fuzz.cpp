// Any bytes as a screen enemy file, read as a screen change reads it: the
// slots filled stay within their three places, and a value that is not a
// number ends the program with run-time error 106.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/game_state.h"
#include "dos/dos.h"
#include "fuzz_support.h"
#include "heli/screen_change.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchDir inScratch;
    fuzz::WriteFile("level1/1.txt", data, size);
    fuzz::FreshMachine machine;
    machine.host.Type(13);  // the key a run-time error's report waits for
    G.Level = 1;
    G.Screen = 1;
    try {
        LoadScreenEnemies();
    } catch (const ProgramHalt& halt) {
        if (halt.code != 106) std::abort();
        return 0;
    }
    for (int i = 1; i <= EnemySlots; ++i) {
        if (G.Enemies1[i].Active > 1 || G.Enemies2[i].Active > 1) std::abort();
        if (G.Enemies1[i].Active && G.Enemies1[i].Dead) std::abort();
        if (G.Enemies2[i].Active && G.Enemies2[i].Dead) std::abort();
    }
    // Element 0 is never used.
    if (G.Enemies1[0].Active || G.Enemies2[0].Active) std::abort();
    if (LiveHeapBlocks() != 0) std::abort();
    return 0;
}
