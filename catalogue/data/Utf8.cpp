// SPDX-License-Identifier: MIT
#include "catalogue/data/Utf8.h"

namespace catalogue::DataAccess {

// Decodes, encodes, checks and repairs UTF-8. DecodeUtf8 reads one sequence at pos, which must be
// below text.size(), and moves pos on by at least one byte even when it fails, so the loops built
// on it always end. IsValidUtf8 stops at the first failure, while ToValidUtf8 carries on and puts
// U+FFFD in place of each failed piece.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    int length = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0 and 0xC1 are left out because they could only spell values below 0x80, which take
    // one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        // A smaller second byte would spell a value below 0x800 in three bytes, an overlong form.
        if (lead == 0xE0) low = 0xA0;
        // Keeps out the surrogates, 0xD800 to 0xDFFF.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        // Caps the result at 0x10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++pos;
        return false;
    }
    std::size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= text.size()) {
            pos = i;
            return false;
        }
        const unsigned char b = byte(i);
        const bool ok = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!ok) {
            // Stops on the offending byte, not past it, so it is tried as a new lead: E2 82 41
            // fails once, then yields "A".
            pos = i;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    pos = i;
    out = c;
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    char32_t c;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
        } else if (!DecodeUtf8(bytes, pos, c)) {
            return false;
        }
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    char32_t c;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        if (!DecodeUtf8(bytes, pos, c)) {
            // Everything before start has already decoded cleanly and is copied as it is; from
            // here on the text is rebuilt one character at a time.
            std::string out(bytes.substr(0, start));
            out += "\xEF\xBF\xBD";
            while (pos < bytes.size()) {
                if (DecodeUtf8(bytes, pos, c))
                    AppendUtf8(out, c);
                else
                    out += "\xEF\xBF\xBD";
            }
            return out;
        }
    }
    return std::string(bytes);
}

}  // namespace catalogue::DataAccess
