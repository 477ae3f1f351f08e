/*
 * Steps a volume level, turns it into a factor for samples and glides a stream's gain sample by
 * sample.
 */
#include "host/volume.h"

#include <algorithm>

int SteppedVolume(int volume, int steps) {
    volume = std::clamp(volume, 0, 100);
    // From 75, one step up gives (7 + 1) * 10 = 80; one down rounds up first, (8 - 1) * 10 = 70.
    if (steps > 0) volume = (volume / VolumeStep + steps) * VolumeStep;
    if (steps < 0) volume = ((volume + VolumeStep - 1) / VolumeStep + steps) * VolumeStep;
    return std::clamp(volume, 0, 100);
}

float VolumeGain(int volume) {
    // Level 35 is half the default, so its gain is 0.25; level 100 gives about 2.04.
    const float share = static_cast<float>(std::clamp(volume, 0, 100)) / DefaultVolume;
    return share * share;
}

void GainRamp::Apply(float* samples, int count) {
    constexpr float glideStep = 1.0f / GlideSamples;
    for (int i = 0; i < count; ++i) {
        // The min and max stop the last step exactly on the target.
        if (gain_ < target_) gain_ = std::min(target_, gain_ + glideStep);
        if (gain_ > target_) gain_ = std::max(target_, gain_ - glideStep);
        samples[i] *= gain_;
    }
}
