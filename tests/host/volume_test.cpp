// The speaker's volume: the steps of F9 and F10, the loudness of a level
// and a gain that glides instead of clicking.
#include "host/volume.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Volume, StepsGoByTensAndStopAtTheEnds) {
    const struct {
        int volume, steps, expected;
    } cases[] = {
        {70, 1, 80}, {70, -1, 60}, {100, 1, 100}, {0, -1, 0}, {95, 1, 100},
        {75, 1, 80}, {75, -1, 70}, {5, -1, 0},    {0, 1, 10}, {40, -10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " by " << c.steps);
        EXPECT_EQ(SteppedVolume(c.volume, c.steps), c.expected);
    }
}

TEST(Volume, TheDefaultLevelKeepsTheSynthesizersLoudnessAndZeroIsSilence) {
    EXPECT_FLOAT_EQ(VolumeGain(DefaultVolume), 1.0f);
    EXPECT_FLOAT_EQ(VolumeGain(0), 0.0f);
    EXPECT_GT(VolumeGain(100), VolumeGain(90));
    // Each step louder than the last, and the top one no square wave clips:
    // the synthesizer's level is 0.15.
    for (int v = VolumeStep; v <= 100; v += VolumeStep) EXPECT_GT(VolumeGain(v), VolumeGain(v - VolumeStep));
    EXPECT_LT(0.15f * VolumeGain(100), 1.0f);
}

TEST(Volume, TheGainGlidesToANewLevelWithoutAJump) {
    GainRamp ramp(1.0f);
    ramp.SetTarget(0.0f);
    std::vector<float> samples(GainRamp::GlideSamples * 2, 1.0f);
    ramp.Apply(samples.data(), static_cast<int>(samples.size()));
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_LE(samples[i - 1] - samples[i], 1.5f / GainRamp::GlideSamples) << i;
    }
    EXPECT_GT(samples[GainRamp::GlideSamples / 2], 0.4f);
    EXPECT_EQ(samples.back(), 0.0f);  // and stays there: a paused game is silent

    ramp.SetTarget(2.0f);
    std::vector<float> louder(GainRamp::GlideSamples * 3, 0.5f);
    ramp.Apply(louder.data(), static_cast<int>(louder.size()));
    EXPECT_LT(louder.front(), 0.01f);
    EXPECT_FLOAT_EQ(louder.back(), 1.0f);
}

}  // namespace
