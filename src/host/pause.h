// The pause of a host that a player sees: the Pause key, or the game's
// window (the page's tab) losing the keys. The game stands still: its clock
// does not run while paused, and the key that ends a pause is not the
// game's, nor any typed during it. Shared by the window and the page; no
// SDL in here.
#pragma once

#include <cstdint>
#include <functional>

class HostPause {
public:
    bool Paused() const { return paused_; }
    // Each true when it changed something: a pause begun, or ended.
    bool Start();
    bool End();
    // A key pressed now: true when it ends a pause, and so is not the game's.
    bool KeyEndsPause() { return End(); }

    // The game's clock, from the host's own: the time spent paused taken off.
    uint64_t GameMicros(uint64_t hostMicros) const { return hostMicros - pausedMicros_; }

    // Waits while paused: `waitAWhile` sleeps a little and takes the host's
    // events (which may end the pause); `quit` says the program is to stop.
    // `hostMicros` is the host's clock, whose time spent here is kept off
    // the game's.
    void HoldWhilePaused(const std::function<uint64_t()>& hostMicros, const std::function<void()>& waitAWhile,
                         const std::function<bool()>& quit);

private:
    bool paused_ = false;
    uint64_t pausedMicros_ = 0;
};
