// SPDX-License-Identifier: MIT
#include "engine/packages/Hash128.h"

namespace engine::packages {
namespace {

// Converts a 16-byte hash to and from hexadecimal text, the first pair of digits being the first
// byte. HexDigit gives -1 for any other character, which makes Parse return nothing.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = HexDigit(text[2 * i]);
        const int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "a7" gives 10 * 16 + 7 = 167; ToString splits that back into 167 >> 4 = 10 and 167 & 15
        // = 7.
        hash.bytes_[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return hash;
}

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (auto b : bytes_) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// A default-constructed hash has only zero bytes and so is not valid.
bool Hash128::isValid() const {
    for (auto b : bytes_)
        if (b != 0) return true;
    return false;
}

}  // namespace engine::packages
