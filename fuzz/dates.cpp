// SPDX-License-Identifier: MIT
// The date parsers: release dates, the configuration's "legal_date" and "lastUpdate.txt".
#include "catalogue/manager/ReleaseDate.h"
#include "fuzz/FuzzSupport.h"
#include "ui/shell/LegalDate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto text = fuzz::Text(data, size);
    (void)catalogue::ParseReleaseDate(text);
    (void)LegalDate::ParseConfig(text);
    (void)LegalDate::ParseLastUpdate(text);
    return 0;
}
