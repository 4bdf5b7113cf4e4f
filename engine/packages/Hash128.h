// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::packages {

// A package's 128-bit version key, written as 32 hexadecimal digits.
class Hash128 {
  public:
    Hash128() = default;

    // None unless the text is exactly 32 hexadecimal digits (either case).
    static std::optional<Hash128> Parse(std::string_view text);
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
    bool isValid() const;

    bool operator==(const Hash128&) const = default;

  private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine::packages
