// SPDX-License-Identifier: MIT
// The release schedule.
#include "catalogue/manager/ReleaseDateInfo.h"
#include "fuzz/FuzzSupport.h"

// Builds a provider from the input text and asks for its releases; a ReleaseScheduleError from
// either step is an expected rejection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        catalogue::JsonReleasesProvider provider{std::string(fuzz::Text(data, size))};
        (void)provider.GetReleasesData();
    } catch (const catalogue::ReleaseScheduleError&) {
    }
    return 0;
}
