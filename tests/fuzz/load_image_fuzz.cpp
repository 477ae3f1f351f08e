// Any bytes as a picture file: LoadImage draws what it can and stops with
// -1, -2 or run-time error 100; it never reads or writes out of bounds.
#include <cstddef>
#include <cstdint>

#include "dos/dos.h"
#include "dos/image_loader.h"
#include "fuzz_support.h"

namespace {

void Load(int16_t x, int16_t y, bool transparent) {
    try {
        LoadImage(x, y, "picture.bmp", transparent, 7);
    } catch (const ProgramHalt& halt) {
        // A file that ends too soon stops the program: that is an answer.
        if (halt.code != 100) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InScratchDir inScratch;
    fuzz::WriteFile("picture.bmp", data, size);
    fuzz::FreshMachine machine;
    machine.host.TypeText("\r\r");  // the keys each run-time error's report waits for
    // At the top left, and where the picture runs off the left and bottom
    // edges and its columns may wrap round.
    Load(0, 0, false);
    Load(-20000, 470, true);
    return 0;
}
