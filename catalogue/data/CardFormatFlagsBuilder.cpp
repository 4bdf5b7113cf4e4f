// SPDX-License-Identifier: MIT
#include "catalogue/data/CardFormatFlagsBuilder.h"

#include "catalogue/data/CardFormatChars.h"
#include "catalogue/data/Utf8.h"

namespace catalogue::DataAccess {

// Turns a format string into flags, one code point at a time: "1P" gives Stage_1 | Kind_06.
FormatFlags CardFormatFlagsBuilder::GetFormatFlagsFromFormatString(std::string_view formatString) {
    FormatFlags flags = FormatFlags::None;
    std::size_t pos = 0;
    while (pos < formatString.size()) {
        char32_t c;
        // The replacement character is not in the format table, so malformed UTF-8 throws on the
        // next line.
        if (!DecodeUtf8(formatString, pos, c)) c = U'\uFFFD';
        flags |= CardFormatChars::ConvertFormatCharToFormatFlag(c);
    }
    return flags;
}

}  // namespace catalogue::DataAccess
