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
    // Each true when it changed something: a pause begun, or ended, at
    // `hostMicros` on the host's clock. The game's clock stops when the
    // pause begins, not when the host has shown it, so nothing the host
    // does for it (the note, the speaker, a wait anywhere) is game time.
    bool Start(uint64_t hostMicros);
    bool End(uint64_t hostMicros);
    // A key pressed now: true when it ends a pause, and so is not the game's.
    bool KeyEndsPause(uint64_t hostMicros) { return End(hostMicros); }

    // The game's clock, from the host's own: it stands still while paused,
    // and the time spent paused is taken off.
    uint64_t GameMicros(uint64_t hostMicros) const {
        return (clockStopped_ ? stoppedAt_ : hostMicros) - pausedMicros_;
    }

    // Waits while paused: `waitAWhile` sleeps a little and takes the host's
    // events (which may end the pause); `quit` says the program is to stop.
    // A stop ends the wait, not the pause, and the game's clock goes on
    // from `hostMicros` then, so that the game's own waits come to an end
    // and it can stop.
    void HoldWhilePaused(const std::function<uint64_t()>& hostMicros, const std::function<void()>& waitAWhile,
                         const std::function<bool()>& quit);

private:
    void RunClock(uint64_t hostMicros);

    bool paused_ = false;
    bool clockStopped_ = false;
    uint64_t stoppedAt_ = 0;
    uint64_t pausedMicros_ = 0;
};
