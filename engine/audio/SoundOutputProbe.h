// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace engine::audio {

// Whether the machine has anywhere to play sound, found without opening a device: asked to open one
// that is not there, the sound card library prints a dozen errors of its own on the terminal.
struct SoundOutputProbe {
    std::filesystem::path cardList = "/proc/asound/cards";
    // $XDG_RUNTIME_DIR, where a sound server keeps its socket.
    std::string runtimeDir;
    // $PULSE_SERVER and $SDL_AUDIODRIVER: a server or driver the user named is always tried.
    std::string pulseServer;
    std::string audioDriver;

    static SoundOutputProbe FromEnvironment();
    // Empty when there is somewhere to play sound, else why there is not.
    std::string WhyNone() const;
};

}  // namespace engine::audio
