// A fresh headless machine with its window open on the graphics screen, as
// the game has it after start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "dos/crt.h"
#include "dos/graph.h"
#include "dos/platform.h"
#include "support/test_support.h"

namespace crt {

inline void OpenGraphics() {
    int16_t driver = VGA;
    int16_t mode = VGAHi;
    InitGraph(driver, mode, "");
}

// The bytes ReadKey gives for the next `count` calls.
inline std::vector<uint8_t> ReadKeys(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(ReadKey());
    return bytes;
}

}  // namespace crt
