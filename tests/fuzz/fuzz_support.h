// What every fuzz target stands on: a scratch directory that is the current
// directory for the whole run, a fresh headless machine for each input, and
// the input written as a game file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "dos/data_dir.h"
#include "dos/platform.h"
#include "host/headless_host.h"

namespace fuzz {

// The game names its files relative to the current directory: each input
// runs in a scratch directory (made once), and libFuzzer's own relative
// paths work again once it is left.
class InScratchDir {
public:
    InScratchDir() : previous_(std::filesystem::current_path()) {
        static const std::string scratch = [] {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "rotorcave-fuzz-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) std::abort();
            return pattern;
        }();
        ChangeFolder(scratch);
    }
    ~InScratchDir() { ChangeFolder(previous_.string()); }
    InScratchDir(const InScratchDir&) = delete;
    InScratchDir& operator=(const InScratchDir&) = delete;

private:
    std::filesystem::path previous_;
};

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
}

// A machine at power-on for one input; the run-time lets go of it after.
struct FreshMachine {
    HeadlessHost host;
    FreshMachine() {
        UsePlatformHost(&host);
        ClearGameState();
        host.SetIdleLimitMicros(1'000'000);
    }
    ~FreshMachine() { UsePlatformHost(nullptr); }
};

}  // namespace fuzz
