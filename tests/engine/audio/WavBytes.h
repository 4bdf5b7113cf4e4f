// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace engine::audio::test {

// Builds WAV files in memory for tests: PutLe appends a number low byte first, and SilentWav
// strings such fields into a RIFF header followed by zero samples.
inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A silent PCM WAV file of the given length.
inline std::string SilentWav(double seconds, int rate = 8000, int channels = 1, int bits = 16) {
    const std::uint32_t byteRate = static_cast<std::uint32_t>(rate * channels * bits / 8);
    // At the defaults byteRate is 16000, so 0.5 seconds gives 8000 bytes; a fraction of a byte is
    // cut off.
    const auto dataSize = static_cast<std::uint32_t>(seconds * byteRate);
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    PutLe(w, 36 + dataSize, 4);
    w += "WAVEfmt ";
    PutLe(w, 16, 4);
    PutLe(w, 1, 2);
    PutLe(w, static_cast<std::uint32_t>(channels), 2);
    PutLe(w, static_cast<std::uint32_t>(rate), 4);
    PutLe(w, byteRate, 4);
    PutLe(w, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLe(w, static_cast<std::uint32_t>(bits), 2);
    w += "data";
    PutLe(w, dataSize, 4);
    w.append(dataSize, '\0');
    return w;
}

}  // namespace engine::audio::test
