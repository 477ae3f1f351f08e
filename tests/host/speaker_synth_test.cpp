// The window host's speaker: the PC timer's pitch, the square-wave
// synthesizer and the placing of tone changes in the audio stream.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/speaker_synth.h"

namespace {

constexpr int Rate = ToneSynth::SampleRate;

std::vector<float> Render(ToneSynth& synth, int count) {
    std::vector<float> samples(count);
    // In the device's own buffer size, so changes are seen across buffers.
    for (int done = 0; done < count; done += 480) {
        synth.Render(samples.data() + done, std::min(480, count - done));
    }
    return samples;
}

int SignChanges(const std::vector<float>& s, int from, int to) {
    int changes = 0;
    float last = 0;
    for (int i = from; i < to; ++i) {
        if (s[i] == 0) continue;
        if (last != 0 && (s[i] > 0) != (last > 0)) ++changes;
        last = s[i];
    }
    return changes;
}

int LastSounding(const std::vector<float>& s) {
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
        if (s[i] != 0) return i;
    }
    return -1;
}

TEST(SdlSound, PitchIsThatOfThePcTimer) {
    const std::pair<uint16_t, uint16_t> divisors[] = {
        {1000, 1193}, {2000, 596}, {200, 5965}, {1193, 1000},
        {19, 62799},  {18, 65535}, {1, 65535},  {65535, 18},
    };
    for (const auto& [hz, divisor] : divisors) EXPECT_EQ(PitDivisor(hz), divisor) << hz;
    EXPECT_EQ(PitDivisor(0), 0);
    EXPECT_NEAR(PitToneHz(1000), 1000.152, 0.001);
    EXPECT_NEAR(PitToneHz(2000), 2001.983, 0.001);
    EXPECT_EQ(PitToneHz(0), 0.0);
}

TEST(SdlSound, ToneHasItsPitchAndStartsAtItsSample) {
    ToneSynth synth;
    synth.Schedule(1000, PitToneHz(1000));
    const std::vector<float> s = Render(synth, 1000 + Rate);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_NE(s[1000], 0.0f);
    // About 1000 periods in the second that follows: two sign changes each.
    EXPECT_NEAR(SignChanges(s, 1000, 1000 + Rate), 2000, 2);
}

TEST(SdlSound, StartAndStopFadeWithoutAClick) {
    ToneSynth synth(0.2f);
    synth.Schedule(0, 1000);
    synth.Schedule(4800, 0);
    const std::vector<float> s = Render(synth, 9600);
    EXPECT_LT(std::fabs(s[0]), 0.01f);
    EXPECT_NEAR(std::fabs(s[ToneSynth::FadeSamples + 10]), 0.2f, 1e-6);
    const int last = LastSounding(s);
    EXPECT_GE(last, 4800);
    EXPECT_LE(last, 4800 + ToneSynth::FadeSamples);
    EXPECT_LT(std::fabs(s[last]), 0.01f);
    EXPECT_TRUE(synth.Silent());
}

TEST(SdlSound, ShortToneStillSoundsThirtyMilliseconds) {
    const int thirtyMs = Rate * 30 / 1000;
    struct Case {
        int offAfter;     // samples from on to off
        int soundsUntil;  // where the fade-out begins
    };
    const Case cases[] = {
        {0, thirtyMs},
        {Rate * 5 / 1000, thirtyMs},
        {Rate * 50 / 1000, Rate * 50 / 1000},
    };
    for (const Case& c : cases) {
        ToneSynth synth;
        synth.Schedule(100, 1000);
        synth.Schedule(100 + c.offAfter, 0);
        const std::vector<float> s = Render(synth, Rate / 5);
        const int last = LastSounding(s);
        EXPECT_GE(last, 100 + c.soundsUntil) << "off after " << c.offAfter;
        EXPECT_LE(last, 100 + c.soundsUntil + ToneSynth::FadeSamples) << "off after " << c.offAfter;
    }
}

TEST(SdlSound, NewToneDuringTheShortestLengthTakesOverWithoutAGap) {
    ToneSynth synth;
    synth.Schedule(0, 1000);
    synth.Schedule(240, 0);     // off after 5 ms ...
    synth.Schedule(480, 2000);  // ... and a new tone 5 ms later
    const std::vector<float> s = Render(synth, Rate / 10);
    for (int i = ToneSynth::FadeSamples; i < Rate / 10; ++i) ASSERT_NE(s[i], 0.0f) << i;
    // 2000 Hz from sample 480 on.
    EXPECT_NEAR(SignChanges(s, 480, 480 + Rate / 20), 200, 2);
}

// The menus click twice in quick succession: the second click, started
// while the first still waits out its shortest length, sounds its own 30 ms
// from its start, at another pitch or the same.
TEST(SdlSound, ToneTakingOverStillSoundsItsOwnThirtyMilliseconds) {
    const int thirtyMs = Rate * 30 / 1000;
    for (double second : {2000.0, 1000.0}) {
        ToneSynth synth;
        synth.Schedule(0, 1000);
        synth.Schedule(240, 0);    // off after 5 ms, so it sounds to 30 ms
        synth.Schedule(480, second);
        synth.Schedule(600, 0);    // off again 2.5 ms later
        const std::vector<float> s = Render(synth, Rate / 10);
        const int last = LastSounding(s);
        EXPECT_GE(last, 480 + thirtyMs) << second << " Hz";
        EXPECT_LE(last, 480 + thirtyMs + ToneSynth::FadeSamples) << second << " Hz";
        for (int i = ToneSynth::FadeSamples; i < 480 + thirtyMs; ++i) ASSERT_NE(s[i], 0.0f) << i;
    }
}

TEST(SdlSound, SweepIsOneUnbrokenWave) {
    // The victory's sweep: 200 Hz to 2000 Hz in steps of 1 Hz, a change
    // every 250 microseconds (12 samples).
    ToneSynth synth;
    double expectedChanges = 0;
    int sample = 0;
    for (int hz = 200; hz <= 2000; ++hz, sample += 12) {
        synth.Schedule(sample, PitToneHz(static_cast<uint16_t>(hz)));
        expectedChanges += 2 * PitToneHz(static_cast<uint16_t>(hz)) * 12 / Rate;
    }
    synth.Schedule(sample, 0);
    const std::vector<float> s = Render(synth, sample);
    EXPECT_NEAR(SignChanges(s, 0, sample), expectedChanges, 3);
    // No half wave shorter than that of the highest tone: a phase that
    // started again at each change would cut them short.
    int run = 0;
    for (int i = 1; i < sample; ++i) {
        if ((s[i] > 0) == (s[i - 1] > 0)) {
            ++run;
            continue;
        }
        if (i > 12 * 10) {
            EXPECT_GE(run + 1, 11) << "half wave ending at " << i;
        }
        run = 0;
    }
}

TEST(SdlSound, LateChangeTakesEffectAtOnce) {
    ToneSynth synth;
    Render(synth, 960);
    synth.Schedule(100, 1000);  // already played past
    const std::vector<float> s = Render(synth, 10);
    EXPECT_NE(s[0], 0.0f);
}

TEST(SdlSound, ChangesAreHeardTwoBuffersAfterTheyHappen) {
    AudioClock clock(Rate);
    EXPECT_EQ(clock.SampleFor(123'456), 0);  // before the device asked
    clock.OnRequest(1'000'000, 0, 480);
    EXPECT_EQ(clock.SampleFor(1'000'000), 960);
    // Changes 250 microseconds apart land 12 samples apart.
    for (int step = 0; step < 40; ++step) {
        EXPECT_EQ(clock.SampleFor(1'000'000 + 250 * step), 960 + 12 * step) << step;
    }
    // A stream that stood still for a minute goes on from where it stood.
    clock.Restart(61'000'000, 4800, 480);
    EXPECT_EQ(clock.SampleFor(61'000'000), 4800 + 960);
}

TEST(SdlSound, JitteryDeviceNeitherLosesNorDelaysChanges) {
    AudioClock clock(Rate);
    int64_t position = 0;
    for (int request = 0; request < 500; ++request, position += 480) {
        // Requests every 10 ms, each up to 3 ms early or late.
        const int64_t jitter = (request * 7919 % 7 - 3) * 1000;
        const uint64_t now = 1'000'000 + request * 10'000 + jitter;
        clock.OnRequest(now, position, 480);
        const int64_t heard = clock.SampleFor(now);
        // Not in the buffer just rendered, and not more than 30 ms late.
        EXPECT_GE(heard, position + 480) << request;
        EXPECT_LE(heard, position + 480 + Rate * 30 / 1000) << request;
    }
    // A device that stalled for a fifth of a second is followed again.
    const uint64_t resumed = 1'000'000 + 500 * 10'000 + 200'000;
    clock.OnRequest(resumed, position, 480);
    EXPECT_GE(clock.SampleFor(resumed), position + 480);
    EXPECT_LE(clock.SampleFor(resumed), position + 3 * 480);
}

}  // namespace
