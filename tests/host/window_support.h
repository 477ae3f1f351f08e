// What the window's tests on SDL's offscreen driver share: a keyboard
// buffer that keeps what it is given, the end of a child process, the
// driver, and keys pushed as SDL's own events.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/host.h"

namespace {

class RecordingSink : public KeyboardSink {
public:
    bool Push(Keystroke key) override {
        keys.push_back(key);
        return true;
    }
    bool Empty() const override { return keys.empty(); }
    std::vector<Keystroke> keys;
};

[[noreturn]] void Finish(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

void UseOffscreenDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void PushKey(uint32_t type, SDL_Keycode key, uint16_t modifiers, bool repeat = false) {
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

}  // namespace
