// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/packages/Asset.h"

namespace engine::audio {
namespace {

// Plays clips through SDL_mixer and translates between voice ids and mixer channels. Play takes
// the decoded chunk from ChunkFor, which keeps chunks for reuse, starts it on a free channel and
// notes the new id for that channel. Later calls find the channel again through ChannelOf and do
// nothing for a voice that has ended.
constexpr int kChannels = 32;

int MixerVolume(float volume) {
    // The mixer counts volume in whole steps up to 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown calls, which could replace the mixer's message.
        std::string error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Sized by the number of channels the mixer reports, with 0 for a channel not yet used.
    backend->voiceOnChannel_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels are halted before their chunks are freed, and the chunks are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& d : decoded_) Mix_FreeChunk(d.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const packages::AudioClip>& clip) {
    // Chunks of clips that are gone and no longer playing are freed on the way.
    for (auto it = decoded_.begin(); it != decoded_.end();) {
        auto owner = it->clip.lock();
        // Play has ruled out an empty clip, so an expired entry, whose owner is null, cannot
        // match.
        if (owner == clip) return it->chunk;
        bool playing = false;
        // A channel may still be playing the chunk of a clip that has been released, and freeing
        // it then would cut the sound off.
        for (int ch = 0; ch < static_cast<int>(voiceOnChannel_.size()); ++ch)
            playing = playing || (Mix_Playing(ch) && Mix_GetChunk(ch) == it->chunk);
        if (!owner && !playing) {
            Mix_FreeChunk(it->chunk);
            it = decoded_.erase(it);
        } else {
            ++it;
        }
    }
    const std::string& data = clip->data();
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 has the loader close the stream; the chunk holds its own decoded samples.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::LogError("AudioClip '" + clip->name + "' cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    decoded_.push_back({clip, chunk});
    return chunk;
}

int SdlAudioBackend::Play(const std::shared_ptr<const packages::AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel; as a loop count, -1 repeats without end and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(voiceOnChannel_.size())) {
        Debug::LogWarning(std::string("no free audio channel for '") + clip->name + "'");
        return 0;
    }
    // A channel keeps the volume of its previous voice, so it is set on each start.
    Mix_Volume(channel, MixerVolume(volume));
    const int id = NextVoiceId();
    voiceOnChannel_[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    // 0 marks unused channels in the table, so it must not be searched for.
    if (voice <= 0) return -1;
    auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    if (it == voiceOnChannel_.end()) return -1;
    const int channel = static_cast<int>(it - voiceOnChannel_.begin());
    // The id stays in the table after its sound ends, so the mixer is asked whether the channel
    // still plays.
    return Mix_Playing(channel) ? channel : -1;
}

void SdlAudioBackend::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

}  // namespace engine::audio
