// SPDX-License-Identifier: MIT
#include "engine/audio/ClipLength.h"

#include <cstdint>

namespace engine::audio {
namespace {

// Works out a sound's playing time from its headers, without decoding samples. ClipLength picks
// the parser by the leading bytes; the WAV parser divides data size by byte rate, the Ogg parser
// divides the sample count by the sample rate. Both read little-endian numbers through Le32, which
// checks no bounds, so callers must first make sure that four bytes are there.
std::uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::optional<double> WavLength(std::string_view b) {
    std::uint32_t byteRate = 0;
    std::optional<std::uint32_t> dataSize;
    // Chunks start after the 12 bytes of RIFF header that ClipLength has checked.
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = Le32(b, body + 8);
        } else if (id == "data") {
            // A truncated file plays what it holds.
            dataSize = static_cast<std::uint32_t>(std::min<size_t>(size, b.size() - body));
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    // A zero byte rate ends here too, before it could be a divisor.
    if (!byteRate || !dataSize) return std::nullopt;
    return static_cast<double>(*dataSize) / byteRate;
}

// Vorbis: the sample rate is in the identification header of the first page; the last page's granule
// position counts the samples.
std::optional<double> OggVorbisLength(std::string_view b) {
    const size_t header = b.find("\x01vorbis");
    if (header == std::string_view::npos || header + 16 > b.size()) return std::nullopt;
    // The rate follows the 7-byte signature, a 4-byte version and a 1-byte channel count, hence
    // offset 12.
    const std::uint32_t rate = Le32(b, header + 12);
    if (!rate) return std::nullopt;
    const size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return std::nullopt;
    const std::uint64_t granule =
        static_cast<std::uint64_t>(Le32(b, last + 6)) | static_cast<std::uint64_t>(Le32(b, last + 10)) << 32;
    // All bits set means that no packet ends on this page, so it gives no sample count.
    if (granule == ~std::uint64_t{0}) return std::nullopt;
    return static_cast<double>(granule) / rate;
}

}  // namespace

std::optional<double> ClipLength(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return WavLength(bytes);
    if (bytes.substr(0, 4) == "OggS") return OggVorbisLength(bytes);
    return std::nullopt;
}

}  // namespace engine::audio
