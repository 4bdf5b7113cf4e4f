// SPDX-License-Identifier: MIT
#include "engine/packages/PackageChecks.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

#include "engine/packages/PackageNames.h"

namespace engine::packages {

// Computes the two checksums of a package's bytes and compares them with the expected values.
// CheckPackageBytes tests the MD5 first and the CRC only after it matches, and reports the first
// mismatch as a failed Result. A digest that cannot be computed is thrown by Md5Hex instead.
std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

std::uint32_t Crc32(std::string_view bytes) {
    // This call returns zlib's starting value, which is also the result for empty input.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t left = bytes.size();
    // zlib takes the length as uInt: feed large inputs in pieces.
    while (left > 0) {
        // Pieces are at most 1 GiB: 2.5 GiB goes in as 1, 1 and 0.5 GiB, each call carrying on
        // from the previous crc.
        const uInt piece = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
        crc = crc32(crc, data, piece);
        data += piece;
        left -= piece;
    }
    return static_cast<std::uint32_t>(crc);
}

Result<void> CheckPackageBytes(std::string_view bytes, std::string_view expectedHash, std::uint32_t crc) {
    const std::string md5 = Md5Hex(bytes);
    if (md5 != AsciiLower(expectedHash))
        return Fail("MD5 " + md5 + " does not match the manifest hash " + std::string(expectedHash));
    // 0 stands for no crc given, so then the hash alone decides.
    if (crc != 0) {
        const std::uint32_t actual = Crc32(bytes);
        if (actual != crc)
            return Fail("CRC " + std::to_string(actual) + " does not match the manifest crc " +
                        std::to_string(crc));
    }
    return {};
}

}  // namespace engine::packages
