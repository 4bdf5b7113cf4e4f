// SPDX-License-Identifier: MIT
#include "core/util/CSVParser.h"

// Every character that steers the parse is ASCII, so walking UTF-8 bytes splits exactly where walking
// UTF-16 units would, and multi-byte characters pass through whole.
CSVParser::Rows CSVParser::LoadFromString(const std::string& text) {
    Rows result;
    std::vector<std::string> row;
    std::string field;
    bool inQuotes = false;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const bool last = i + 1 == n;
        bool delimiter = c == ',' || c == '\n';
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
                continue;
            }
            if (!last && text[i + 1] == '"') {
                field += '"';
                ++i;
                continue;
            }
            inQuotes = false;
            if (!last) continue;
            // A closing quote that ends the text closes the cell like a delimiter.
            delimiter = true;
        }
        if (c == '\r') continue;
        if (!delimiter) {
            field += c;
            continue;
        }
        if (inQuotes) {
            field += c;
            continue;
        }
        row.push_back(std::move(field));
        field.clear();
        if (c == '\n' || last) {
            result.push_back(std::move(row));
            row.clear();
        }
    }
    row.push_back(std::move(field));
    result.push_back(std::move(row));
    return result;
}
