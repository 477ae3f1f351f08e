// Any bytes as levels.inf, shown by the level selection: five names drawn
// in the stroked font, whatever the lines hold, then Esc back out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "bmp_writer.h"
#include "dos/dos.h"
#include "dos/graph.h"
#include "fuzz_support.h"
#include "screens/level_select.h"

namespace {

// Tiny pictures keep each run short; the names are what is tried.
void WritePictures() {
    static bool written = false;
    if (written) return;
    if (!WriteBmp("images/level.stg", Picture(8, 8, 6))) std::abort();
    if (!WriteBmp("images/helr.stg", Picture(8, 4, 14))) std::abort();
    written = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchDir inScratch;
    std::filesystem::create_directories("images");
    WritePictures();
    fuzz::WriteFile("levels.inf", data, size);
    fuzz::FreshMachine machine;
    machine.host.Type(27);  // Esc: back out without starting a game
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    try {
        if (SelectLevel()) std::abort();
    } catch (const ProgramHalt&) {
        // Nothing in levels.inf may stop the program.
        std::abort();
    }
    CloseGraph();
    return 0;
}
