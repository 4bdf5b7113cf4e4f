// SPDX-License-Identifier: MIT
#include "engine/audio/SoundOutputProbe.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine::audio {
namespace {

// Decides from the environment, the file system and the card list whether sound can be played.
// FromEnvironment fills the probe and WhyNone judges it. An unset variable reads the same as an
// empty one, and a path that cannot be checked counts as absent.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The card list numbers each card at the start of its first line; without cards it reads
// "--- no soundcards ---".
bool ListsACard(const std::filesystem::path& cardList) {
    std::ifstream in(cardList);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        // " 0 [PCH" counts as a card, while a line starting with "-" does not. The cast matters
        // because isdigit is undefined for negative char values.
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

}  // namespace

SoundOutputProbe SoundOutputProbe::FromEnvironment() {
    SoundOutputProbe probe;
    probe.runtimeDir = Env("XDG_RUNTIME_DIR");
    probe.pulseServer = Env("PULSE_SERVER");
    probe.audioDriver = Env("SDL_AUDIODRIVER");
    return probe;
}

std::string SoundOutputProbe::WhyNone() const {
    if (!audioDriver.empty() || !pulseServer.empty()) return {};
    if (!runtimeDir.empty()) {
        const std::filesystem::path run(runtimeDir);
        if (Exists(run / "pulse" / "native") || Exists(run / "pipewire-0")) return {};
    }
    // Asked last, so the list is read only when nothing in the environment points to a sound
    // server or driver.
    if (ListsACard(cardList)) return {};
    return "no sound server and no sound card";
}

}  // namespace engine::audio
