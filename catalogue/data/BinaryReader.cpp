// SPDX-License-Identifier: MIT
#include "catalogue/data/BinaryReader.h"

#include <string>

namespace catalogue::DataAccess {

// Decodes a string's length prefix and then the bytes it counts, moving the reader's one cursor
// past both. Each prefix byte gives seven bits, low group first, and a clear top bit ends the
// number: AC 02 gives 0x2C + (2 << 7) = 300.
std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 28; shift += 7) {
        const std::uint8_t b = ReadByte();
        result |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return static_cast<std::int32_t>(result);
    }
    // The fifth byte may carry only the top four bits of a 32-bit value.
    const std::uint8_t b = ReadByte();
    // The limit also rejects a set top bit, so a sixth byte is never read.
    if (b > 0x0F) throw StreamFormatError("Too many bytes in what should have been a 7-bit encoded integer.");
    result |= static_cast<std::uint32_t>(b) << 28;
    return static_cast<std::int32_t>(result);
}

std::string_view BinaryReader::ReadStringBytes() {
    const std::int32_t length = Read7BitEncodedInt();
    // A fifth byte of 0x08 to 0x0F sets bit 31, which makes the length negative.
    if (length < 0)
        throw StreamFormatError("BinaryReader encountered an invalid string length of " +
                                std::to_string(length) + " characters.");
    const auto bytes = ReadBytes(static_cast<std::size_t>(length));
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace catalogue::DataAccess
