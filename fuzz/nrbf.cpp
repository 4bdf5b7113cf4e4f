// SPDX-License-Identifier: MIT
// The MS-NRBF file layouts: the content manifest ("manifestBin"), the owned-cards files and the scanner's
// hash table ("hashes"). FUZZ_NRBF_READER names the reader.
#include "catalogue/manager/OwnedCardsFile.h"
#include "content/assets/AssetManifestFile.h"
#include "engine/nrbf/NrbfTypes.h"
#include "fuzz/FuzzSupport.h"
#include "scanner/HashTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)FUZZ_NRBF_READER({data, size});
    } catch (const engine::nrbf::NrbfError&) {
    }
    return 0;
}
