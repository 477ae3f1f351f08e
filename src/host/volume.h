// The speaker's volume in the window host: the steps of F9 and F10, how
// loud each level sounds, and a gain that changes without a click. None of
// it touches SDL.
#pragma once

#include <cstdint>

constexpr int VolumeStep = 10;
constexpr int DefaultVolume = 70;

// The level `steps` steps of F10 (negative: F9) away from `volume`, kept in
// 0..100 and on the steps' grid (a level set in between goes to the next
// step in that direction).
int SteppedVolume(int volume, int steps);

// The factor a level gives the synthesizer's samples: 1 at the default, 0 at
// 0; the ear hears loudness as a power of the amplitude, so the levels go by
// its square.
float VolumeGain(int volume);

// Multiplies a stream by a gain that glides to each new value over a few
// milliseconds, so that a step of the volume or the silence of a pause is
// heard without a click.
class GainRamp {
public:
    static constexpr int GlideSamples = 480;  // 10 ms at 48 kHz

    explicit GainRamp(float gain = 1.0f) : gain_(gain), target_(gain) {}
    void SetTarget(float gain) { target_ = gain; }
    float Target() const { return target_; }
    void Apply(float* samples, int count);

private:
    float gain_;
    float target_;
};
