// The window host's speaker: the sound device opened on a thread of its
// own, the callback that fills its buffers from the synthesizer, and the
// device's thread left waiting while the speaker is silent.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "host/sdl_host.h"

namespace {

constexpr int AudioBufferSamples = 480;  // 10 ms at 48 kHz
// How long the speaker stays silent before the device's thread is parked.
constexpr int64_t ParkAfterSilentSamples = ToneSynth::SampleRate;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines about a device it cannot open to standard
// error; the one line the game writes says enough.
void QuietAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0) return;
    // The library SDL loaded for its ALSA driver.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaError);
    }
    dlclose(alsa);
}

}  // namespace

void SdlHost::StartSound() {
    if (soundThread_.joinable()) return;
    // A device can be slow to open, and a missing one slow to give up on:
    // it is opened beside the game, which plays on meanwhile and keeps the
    // tone it asks for until the device is there.
    soundThread_ = std::thread(&SdlHost::OpenAudio, this);
}

void SdlHost::OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NoteNoSound();
        return;
    }
    QuietAlsa();
    SDL_AudioSpec wanted{};
    wanted.freq = ToneSynth::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = AudioBufferSamples;
    wanted.callback = FillAudio;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        NoteNoSound();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(soundLock_);
        audioDevice_ = device;
        synth_.Schedule(0, PitToneHz(wantedHz_));
    }
    SDL_PauseAudioDevice(device, 0);
}

void SdlHost::NoteNoSound() {
    std::fprintf(stderr, "Rotor Cave: no sound device (%s); the game plays on silently\n", SDL_GetError());
}

void SdlHost::CloseAudio() {
    if (soundThread_.joinable()) soundThread_.join();
    if (audioDevice_ == 0) return;
    {
        // SDL closes the device only once its thread is out of FillAudio.
        const std::lock_guard<std::mutex> lock(soundLock_);
        audioClosing_ = true;
        soundWake_.notify_all();
    }
    // Let a tone still sounding fade out rather than break off with a click.
    SetTone(0);
    for (int waited = 0; waited < 100; waited += 5) {
        soundLock_.lock();
        const bool silent = synth_.Silent();
        soundLock_.unlock();
        if (silent) break;
        SDL_Delay(5);
    }
    // The fade is written but not yet heard: the device plays what it was
    // given a buffer or two later.
    SDL_Delay(25);
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlHost::FillAudio(void* self, uint8_t* stream, int bytes) {
    SdlHost& host = *static_cast<SdlHost*>(self);
    std::unique_lock<std::mutex> lock(host.soundLock_);
    const int count = bytes / static_cast<int>(sizeof(float));
    host.WaitWhileSilent(lock);
    host.requestSamples_ = count;
    host.audioClock_.OnRequest(host.MicrosNow(), host.synth_.Position(), count);
    host.synth_.Render(reinterpret_cast<float*>(stream), count);
    host.gain_.Apply(reinterpret_cast<float*>(stream), count);
    host.silentSamples_ = host.synth_.Silent() ? host.silentSamples_ + count : 0;
}

void SdlHost::WaitWhileSilent(std::unique_lock<std::mutex>& lock) {
    if (silentSamples_ < ParkAfterSilentSamples || audioClosing_ || !synth_.Silent()) return;
    // The device has played (or holds) nothing but silence for a second:
    // letting it run dry is heard as nothing, and costs no wake-ups. SetTone
    // brings it back at once.
    soundParked_ = true;
    soundWake_.wait(lock, [&] { return !soundParked_ || audioClosing_; });
    soundParked_ = false;
    silentSamples_ = 0;
}

void SdlHost::UpdateGain() {
    const std::lock_guard<std::mutex> lock(soundLock_);
    const float gain = pause_.Paused() || muted_ ? 0.0f : VolumeGain(volume_);
    // A parked device's stream is silent: its gain may jump, and the next
    // tone does not start with a glide.
    if (soundParked_) gain_ = GainRamp(gain);
    else gain_.SetTarget(gain);
}

void SdlHost::SetTone(uint16_t hz) {
    const std::lock_guard<std::mutex> lock(soundLock_);
    wantedHz_ = hz;
    if (audioDevice_ == 0) return;
    const uint64_t now = MicrosNow();
    if (soundParked_) {
        // Silence on a silent speaker changes nothing.
        if (hz == 0) return;
        // The stream goes on from where it stood, as if the device had
        // asked for it now, so the tone is heard as late as any other.
        audioClock_.Restart(now, synth_.Position(), requestSamples_);
        soundParked_ = false;
        soundWake_.notify_all();
    }
    synth_.Schedule(audioClock_.SampleFor(now), PitToneHz(hz));
}
