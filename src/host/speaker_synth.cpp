#include "host/speaker_synth.h"

#include <algorithm>
#include <cmath>

uint16_t PitDivisor(uint16_t hz) {
    if (hz == 0) return 0;
    const uint32_t divisor = PitClockHz / hz;
    return static_cast<uint16_t>(std::clamp<uint32_t>(divisor, 1, 65535));
}

double PitToneHz(uint16_t hz) {
    if (hz == 0) return 0;
    return static_cast<double>(PitClockHz) / PitDivisor(hz);
}

ToneSynth::ToneSynth(float level) : level_(level) {}

void ToneSynth::Schedule(int64_t sample, double hz) {
    sample = std::max({sample, position_, lastScheduled_});
    lastScheduled_ = sample;
    if (hz == scheduledHz_) return;

    if (hz > 0) {
        // A tone that starts while the last one is still waiting out its
        // shortest length takes over without a gap; being a new tone, it
        // has its own shortest length from its start.
        if (!pending_.empty() && pending_.back().hz == 0 && pending_.back().sample > sample) {
            pending_.pop_back();
            scheduledHz_ = hzBeforeOff_;
            onset_ = sample;
            if (hz == scheduledHz_) return;
        }
        if (scheduledHz_ == 0) onset_ = sample;
        pending_.push_back({sample, hz});
    } else {
        pending_.push_back({std::max(sample, onset_ + MinimumToneSamples), 0});
        hzBeforeOff_ = scheduledHz_;
    }
    scheduledHz_ = hz;
}

void ToneSynth::ApplyDueChanges() {
    while (!pending_.empty() && pending_.front().sample <= position_) {
        hz_ = pending_.front().hz;
        if (hz_ > 0) waveHz_ = hz_;
        pending_.pop_front();
    }
}

void ToneSynth::Render(float* out, int count) {
    constexpr float fadeStep = 1.0f / FadeSamples;
    for (int i = 0; i < count; ++i) {
        ApplyDueChanges();
        envelope_ = hz_ > 0 ? std::min(1.0f, envelope_ + fadeStep)
                            : std::max(0.0f, envelope_ - fadeStep);
        out[i] = envelope_ > 0 ? level_ * envelope_ * (phase_ < 0.5 ? 1.0f : -1.0f) : 0.0f;
        // The phase runs on across changes of pitch, so a sweep is one
        // unbroken wave.
        phase_ += waveHz_ / SampleRate;
        phase_ -= std::floor(phase_);
        ++position_;
    }
}

bool ToneSynth::Silent() const { return pending_.empty() && hz_ == 0 && envelope_ == 0; }

double AudioClock::Target(uint64_t micros, int64_t position, int count) const {
    return static_cast<double>(position + 2 * int64_t{count}) -
           static_cast<double>(micros) * sampleRate_ / 1e6;
}

void AudioClock::OnRequest(uint64_t micros, int64_t position, int count) {
    const double target = Target(micros, position, count);
    // Follow the device slowly, so the jitter of its requests does not
    // shake the placing of changes; but never fall so far behind that
    // changes land in a buffer already played, nor, after the device
    // stalled, so far ahead that they are heard late.
    if (!anchored_ || target - offset_ > count || offset_ - target > 8.0 * count) {
        offset_ = target;
        anchored_ = true;
    } else {
        offset_ += (target - offset_) / 32;
    }
}

void AudioClock::Restart(uint64_t micros, int64_t position, int count) {
    anchored_ = false;
    OnRequest(micros, position, count);
}

int64_t AudioClock::SampleFor(uint64_t micros) const {
    if (!anchored_) return 0;
    const double sample = static_cast<double>(micros) * sampleRate_ / 1e6 + offset_;
    return sample <= 0 ? 0 : static_cast<int64_t>(std::llround(sample));
}
