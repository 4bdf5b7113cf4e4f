// SPDX-License-Identifier: MIT
// A downloaded content package: the zip archive, its index and the members the index lists.
#include "engine/packages/PackageArchive.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)engine::packages::PackageArchive::Read(fuzz::Text(data, size));
    } catch (const engine::packages::PackageError&) {
    }
    return 0;
}
