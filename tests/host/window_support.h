// What the window's tests on SDL's offscreen driver share: a keyboard
// buffer that keeps what it is given, the end of a child process, each case
// in a child of its own (with the window open), and keys pushed as SDL's
// own events.
#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "host/sdl_host.h"

namespace window_test {

class RecordingSink : public KeyboardSink {
public:
    bool Push(Keystroke key) override {
        keys.push_back(key);
        return true;
    }
    bool Empty() const override { return keys.empty(); }
    std::vector<Keystroke> keys;
};

[[noreturn]] inline void Finish(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

inline void UseOffscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Each case runs in a child process of its own (SDL keeps its state per
// process, and a case may end in the middle); the child passes when it ends
// with code 0, through Finish.
inline void InChild(const std::function<void()>& child) {
    EXPECT_EXIT(
        {
            child();
            Finish(true, "");
        },
        ::testing::ExitedWithCode(0), "");
}

// The same on SDL's offscreen driver with the window open, started with
// `choices` (none: as a host starts by itself).
inline void InWindow(const std::optional<WindowChoices>& choices, const std::function<void(SdlHost&)>& body) {
    InChild([&] {
        UseOffscreenDriver();
        SdlHost host;
        if (choices) host.Choose(*choices);
        if (!host.OpenWindow()) Finish(false, "OpenWindow");
        body(host);
    });
}

inline void PushKey(uint32_t type, SDL_Keycode key, uint16_t modifiers, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

}  // namespace window_test

using namespace window_test;
