// SPDX-License-Identifier: MIT
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SoundOutputProbe.h"
#include "engine/log/Log.h"

namespace engine::audio {
namespace {

// Owns the one backend in use and switches it. A null backend is made on first use, so backend()
// has something to return before a device is opened. A switch destroys the previous backend, so a
// reference from backend() must not be kept across one.
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

}  // namespace

int AudioBackend::NextVoiceId() {
    // Counting starts at 1, which leaves 0 free to mean that nothing plays.
    static int next = 0;
    return ++next;
}

AudioBackend& AudioSystem::backend() {
    return *Current();
}

bool AudioSystem::OpenDevice() {
    // Asked first, quietly: the sound library prints its own errors to the terminal when no device exists.
    const std::string none = SoundOutputProbe::FromEnvironment().WhyNone();
    // A reason from the probe becomes a failed result, so both kinds of failure share the path
    // below.
    auto device =
        none.empty() ? SdlAudioBackend::Open() : Result<std::unique_ptr<SdlAudioBackend>>(Fail(none));
    if (!device) {
        Debug::LogWarning("No audio device (" + device.error() + "): sounds play silently");
        UseNullBackend();
        return false;
    }
    Current() = std::move(*device);
    return true;
}

void AudioSystem::UseNullBackend() {
    // A null backend already in use stays, and its voices with it.
    if (dynamic_cast<NullAudioBackend*>(Current().get())) return;
    Current() = std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace engine::audio
