/*
 * Moves between running and paused, adding each stopped stretch of host time to the total that
 * GameMicros subtracts.
 */
#include "host/pause.h"

bool HostPause::Start(uint64_t hostMicros) {
    if (paused_) return false;
    paused_ = true;
    clockStopped_ = true;
    stoppedAt_ = hostMicros;
    return true;
}

bool HostPause::End(uint64_t hostMicros) {
    if (!paused_) return false;
    paused_ = false;
    RunClock(hostMicros);
    return true;
}

void HostPause::RunClock(uint64_t hostMicros) {
    // After a stop has restarted the clock, a later End must not count the same stretch twice.
    if (!clockStopped_) return;
    clockStopped_ = false;
    pausedMicros_ += hostMicros - stoppedAt_;
}

void HostPause::HoldWhilePaused(const std::function<uint64_t()>& hostMicros,
                                const std::function<void()>& waitAWhile, const std::function<bool()>& quit) {
    while (paused_ && !quit()) waitAWhile();
    if (paused_) RunClock(hostMicros());
}
