// SPDX-License-Identifier: MIT
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SoundOutputProbe.h"
#include "engine/log/Log.h"

namespace engine::audio {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

}  // namespace

int AudioBackend::NextVoiceId() {
    static int next = 0;
    return ++next;
}

AudioBackend& AudioSystem::backend() {
    return *Current();
}

bool AudioSystem::OpenDevice() {
    std::string error = SoundOutputProbe::FromEnvironment().WhyNone();
    std::unique_ptr<SdlAudioBackend> device;
    if (error.empty()) device = SdlAudioBackend::Open(error);
    if (!device) {
        Debug::LogWarning("No audio device (" + error + "): sounds play silently");
        UseNullBackend();
        return false;
    }
    Current() = std::move(device);
    return true;
}

void AudioSystem::UseNullBackend() {
    if (dynamic_cast<NullAudioBackend*>(Current().get())) return;
    Current() = std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace engine::audio
