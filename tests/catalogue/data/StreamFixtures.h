// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/table/ColumnType.h"
#include "tools/cardtables/CardTableWriter.h"

namespace catalogue::DataAccess::testing {

using cardtables::CardTableCell;
using cardtables::CardTableColumn;
using cardtables::CardTableData;
using cardtables::NullCell;

// A text-only card table: the first row names the columns.
inline CardTableData TextTable(const std::string& name, std::vector<std::string> columns,
                               std::vector<std::vector<CardTableCell>> rows) {
    CardTableData t;
    t.name = name;
    for (auto& c : columns) t.columns.push_back({std::move(c), catalogue::ColumnType::String});
    t.rows = std::move(rows);
    return t;
}

// The card row columns with a quantity cell, one row per (cardID, number, format, kind20).
struct CardSpec {
    CardTableCell cardId;
    CardTableCell number;
    CardTableCell format = std::string();
    CardTableCell kind20 = std::string("N");
    CardTableCell quantity = std::int32_t{0};
};

inline CardTableData CardTable(const std::string& name, const std::vector<CardSpec>& cards) {
    CardTableData t;
    t.name = name;
    t.columns = {{"cardID", ColumnType::String},    {"EN Card #", ColumnType::String},
                 {"EN Format", ColumnType::String}, {"Kind20?", ColumnType::String},
                 {"quantity", ColumnType::Int32},   {"baseEvolution", ColumnType::String}};
    for (const auto& c : cards)
        t.rows.push_back({c.cardId, c.number, c.format, c.kind20, c.quantity, std::string("Base")});
    return t;
}

// The message of whatever the call throws; "<no error>" when it returns.
inline std::string ErrorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace catalogue::DataAccess::testing
