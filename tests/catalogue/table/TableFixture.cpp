// SPDX-License-Identifier: MIT
#include "tests/catalogue/table/TableFixture.h"

#include <fstream>
#include <stdexcept>

#include "catalogue/table/CellText.h"

namespace catalogue::testfix {

// Builds an in-memory DataTable for tests from a tab-separated text file. The header line gives
// each column as name:type, and the list of types read from it decides how the cells of every
// later line are converted. Lines are split first and cells unescaped afterwards, so an escaped
// tab inside a cell is never taken for a separator.
std::string FixturePath(const std::string& name) {
    return std::string(CC_SOURCE_DIR) + "/tests/fixtures/filter/" + name;
}

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Empty fields are kept, so the result has one entry more than the line has separators:
    // "a\t\tb\t" gives "a", "", "b" and "", and an empty line gives one empty string.
    for (;;) {
        std::size_t at = line.find(sep, start);
        out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is copied as it stands.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            if (c == 't')
                out.push_back('\t');
            else if (c == 'n')
                out.push_back('\n');
            else if (c == '\\')
                out.push_back('\\');
            else if (c == 'u') {
                // The index is on the 'u' here, so the four hex digits start one further on.
                // Adding 4 leaves it on the last digit, and the loop's own step moves past it.
                out += CellText::OfChar(static_cast<char16_t>(std::stoul(s.substr(i + 1, 4), nullptr, 16)));
                i += 4;
            } else {
                // An unknown escape keeps its backslash, so \x stays two characters.
                out.push_back('\\');
                out.push_back(c);
            }
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::unique_ptr<DataTable> LoadFixtureTable(const std::string& culture) {
    std::ifstream in(FixturePath("table.tsv"));
    if (!in) throw std::runtime_error("missing fixture table.tsv");
    auto table = std::make_unique<DataTable>(TextComparison::ForLocale(culture));
    table->SetTableName("cards");
    std::string line;
    std::getline(in, line);
    std::vector<ColumnType> types;
    for (const std::string& head : Split(line)) {
        // The last colon separates the type, so a column name may hold colons itself: "a:b:Int32"
        // is column "a:b" of type Int32.
        std::size_t colon = head.rfind(':');
        ColumnType type = *ColumnTypeFromName(head.substr(colon + 1));
        table->AddColumn(head.substr(0, colon), type);
        types.push_back(type);
    }
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto cells = Split(line);
        for (std::size_t c = 0; c < types.size(); ++c) {
            int col = static_cast<int>(c);
            // The null mark is tested on the raw cell. Text that really reads \N is written \\N in
            // the file, fails this test and becomes \N through Unescape.
            if (cells[c] == "\\N") continue;
            std::string v = Unescape(cells[c]);
            switch (types[c]) {
                case ColumnType::String:
                    table->LoadString(col, v);
                    break;
                case ColumnType::Int32:
                    table->LoadValue<std::int32_t>(col, std::stoi(v));
                    break;
                case ColumnType::Double:
                    table->LoadValue<double>(col, std::stod(v));
                    break;
                case ColumnType::Boolean:
                    // Only the exact text True loads as true; "true" and "1" load as false.
                    table->LoadValue<bool>(col, v == "True");
                    break;
                case ColumnType::Int64:
                    table->LoadValue<std::int64_t>(col, std::stoll(v));
                    break;
                case ColumnType::Single:
                    table->LoadValue<float>(col, std::stof(v));
                    break;
                case ColumnType::DateTime:
                    table->LoadValue<DateTime>(col, DateTime{std::stoll(v)});
                    break;
                case ColumnType::Char: {
                    const std::string& raw = cells[c];
                    auto unit = raw.rfind("\\u", 0) == 0
                                    ? std::stoul(raw.substr(2, 4), nullptr, 16)
                                    : static_cast<unsigned long>(static_cast<unsigned char>(raw[0]));
                    table->LoadValue<char16_t>(col, static_cast<char16_t>(unit));
                    break;
                }
                default:
                    throw std::runtime_error("fixture column type not handled");
            }
        }
        table->EndRow();
    }
    table->SetPrimaryKey("cardID");
    return table;
}

}  // namespace catalogue::testfix
