// SPDX-License-Identifier: MIT
// The scanner's hash table ("hashes"), an MS-NRBF stream.
#include "engine/nrbf/NrbfTypes.h"
#include "fuzz/FuzzSupport.h"
#include "scanner/HashTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)scanner::ReadHashTable({data, size});
    } catch (const engine::nrbf::NrbfError&) {
    }
    return 0;
}
