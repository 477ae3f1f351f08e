#include "host/pause.h"

bool HostPause::Start() {
    if (paused_) return false;
    paused_ = true;
    return true;
}

bool HostPause::End() {
    if (!paused_) return false;
    paused_ = false;
    return true;
}

void HostPause::HoldWhilePaused(const std::function<uint64_t()>& hostMicros,
                                const std::function<void()>& waitAWhile, const std::function<bool()>& quit) {
    if (!paused_) return;
    const uint64_t start = hostMicros();
    while (paused_ && !quit()) waitAWhile();
    pausedMicros_ += hostMicros() - start;
}
