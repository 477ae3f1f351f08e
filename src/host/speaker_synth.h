// The speaker of the window and web hosts: the pitch the PC's timer gives,
// a square wave synthesizer fed with timed tone changes, and the clock that
// places a change made at some moment at the right sample of the audio
// stream. None of these touch SDL, so they can be checked without a sound
// card.
#pragma once

#include <cstdint>
#include <deque>

// The PC's timer runs at 1193182 Hz and the speaker sounds at that rate
// divided by a whole divisor.
constexpr uint32_t PitClockHz = 1193182;
// The divisor the speaker is programmed with for `hz` (0 for silence).
uint16_t PitDivisor(uint16_t hz);
// The pitch that divisor really gives (0 for silence).
double PitToneHz(uint16_t hz);

class ToneSynth {
public:
    static constexpr int SampleRate = 48000;
    // Start and stop fade in and out over 1 ms, so neither clicks.
    static constexpr int FadeSamples = SampleRate / 1000;
    // A tone switched off sooner still sounds for 30 ms: the menus' short
    // clicks took that long on the machines the game was made for.
    static constexpr int64_t MinimumToneSamples = SampleRate * 30 / 1000;

    explicit ToneSynth(float level = 0.15f);

    // From stream position `sample` on the speaker sounds `hz` (0: silence).
    // Changes come in time order; one asked for a position already played
    // takes effect at the next sample rendered.
    void Schedule(int64_t sample, double hz);
    // The next `count` samples of the stream.
    void Render(float* out, int count);
    // The stream position of the next sample Render gives.
    int64_t Position() const { return position_; }
    // Nothing sounds now and nothing is waiting to sound.
    bool Silent() const;

private:
    struct Change {
        int64_t sample;
        double hz;
    };
    void ApplyDueChanges();

    float level_;
    std::deque<Change> pending_;
    int64_t position_ = 0;
    double hz_ = 0;         // what sounds now (0: fading out or silent)
    double waveHz_ = 0;     // the wave's pitch, kept through the fade-out
    double phase_ = 0;      // 0..1 through one period
    float envelope_ = 0;
    // What the queue of changes ends with.
    double scheduledHz_ = 0;
    double hzBeforeOff_ = 0;
    int64_t lastScheduled_ = 0;
    int64_t onset_ = 0;  // where the tone now scheduled began after silence
};

// Maps moments (microseconds of the host's clock) to stream positions. The
// audio device asks for samples from time to time; a change made at a
// moment is heard a fixed latency later: two buffers, one to leave room for
// the buffer being played and one for the jitter of the device's requests.
class AudioClock {
public:
    explicit AudioClock(int sampleRate) : sampleRate_(sampleRate) {}
    // The device asked, at `micros`, for `count` samples from `position`.
    void OnRequest(uint64_t micros, int64_t position, int count);
    // The stream stood still and goes on from `position` now, at `micros`,
    // in requests of `count` samples: the moments before are forgotten.
    void Restart(uint64_t micros, int64_t position, int count);
    // The stream position at which what happens at `micros` is heard; 0
    // before the device's first request (heard as soon as anything plays).
    int64_t SampleFor(uint64_t micros) const;

private:
    double Target(uint64_t micros, int64_t position, int count) const;

    int sampleRate_;
    bool anchored_ = false;
    double offset_ = 0;  // position = micros * rate / 1e6 + offset
};
