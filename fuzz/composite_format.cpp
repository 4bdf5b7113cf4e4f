// SPDX-License-Identifier: MIT
// The composite formatter over a downloaded text, with arguments of each kind the screens pass.
#include <cstdint>
#include <limits>
#include <vector>

#include "content/localization/CompositeFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const std::vector<content::FormatArg> args{
        42,
        std::numeric_limits<std::int64_t>::min(),
        -3.25,
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        std::string("text"),
        true,
        'c',
        0.1f,
        std::numeric_limits<std::int32_t>::max(),
    };
    (void)content::CompositeFormat::Format(fuzz::Text(data, size), args);
    return 0;
}
