// SPDX-License-Identifier: MIT
// The content manifest ("manifestBin"), an MS-NRBF stream.
#include "content/assets/AssetManifestFile.h"
#include "engine/nrbf/NrbfTypes.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)content::ReadAssetManifest({data, size});
    } catch (const engine::nrbf::NrbfError&) {
    }
    return 0;
}
