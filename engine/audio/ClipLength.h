// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace engine::audio {

// The playing time in seconds of a WAV (PCM or IEEE float) or Ogg Vorbis file, read from its headers;
// none when the bytes are neither or are damaged.
std::optional<double> ClipLength(std::string_view bytes);

}  // namespace engine::audio
