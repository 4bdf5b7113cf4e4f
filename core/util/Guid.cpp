// SPDX-License-Identifier: MIT
#include "core/util/Guid.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace core {
namespace {

// Draws random GUIDs and writes them as text. Both public functions go through Format, which takes
// fresh bytes on each call, and differ only in the hyphens. One generator, seeded on first use,
// serves all threads, so drawing from it happens under the lock.
std::array<std::uint8_t, 16> NewGuidBytes() {
    static std::mutex mutex;
    static std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::array<std::uint8_t, 16> bytes{};
    {
        std::lock_guard lock(mutex);
        const std::uint64_t a = engine();
        const std::uint64_t b = engine();
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
            bytes[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
        }
    }
    // Keeps the low half of the byte: 0xA7 becomes 0x47, so the thirteenth digit is 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return bytes;
}

std::string Format(bool hyphens) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto bytes = NewGuidBytes();
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // A byte gives two digits, so these breaks fall after digits 8, 12, 16 and 20.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace

std::string NewGuidDigits() {
    return Format(false);
}

std::string NewGuidText() {
    return Format(true);
}

}  // namespace core
