// SPDX-License-Identifier: MIT
#include "catalogue/data/BytesCardDataTableProvider.h"

#include <unordered_map>
#include <unordered_set>

#include "catalogue/data/DataTableCustomFormatter.h"
#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {
namespace {
// Turns the stored bytes into a card table keyed on one id column, and explains the failure when
// ids repeat. The key is tried first, and the rows are scanned for repeats only after the table
// has refused it, so a table with unique ids doesn't pay for the report.
constexpr const char* kKeyColumn = "cardID";
}

std::unique_ptr<CardDataTable> BytesCardDataTableProvider::GetCardDataTable() {
    auto table = DataTableCustomFormatter::Deserialize(rawDataTableBytes_, false);
    try {
        table->SetPrimaryKey(kKeyColumn);
    } catch (const ConstraintError&) {
        // Without the column there are no ids to list, so the table's own error goes on unchanged.
        if (table->ColumnIndex(kKeyColumn) < 0) throw;
        std::string message = "Duplicate card IDs found in table " + table->TableName() + ":\n";
        for (const auto& d : GetDuplicateCardIdValues(*table))
            message += d.CardId + " is found " + std::to_string(d.Count) + " times.\n";
        throw ArgumentError(message, {}, std::current_exception());
    }
    return std::make_unique<CardDataTable>(std::move(table));
}

std::vector<DuplicateCardId> BytesCardDataTableProvider::GetDuplicateCardIdValues(const DataTable& table) {
    const int column = table.ColumnIndex(kKeyColumn);
    std::vector<DuplicateCardId> report;
    if (column < 0) return report;
    std::unordered_set<std::string> seen;
    std::unordered_map<std::string, std::size_t> position;  // id -> entry in report
    for (const DataRow& row : table.Rows()) {
        std::string id = table.Text(row, column);
        if (seen.count(id)) {
            // The index is taken before the push, so it is the new entry's place. Starting at 1
            // counts the first sighting: A, B, A, A reports A with 3 and leaves B out.
            auto [it, added] = position.try_emplace(id, report.size());
            if (added) report.push_back({id, 1});
            ++report[it->second].Count;
        } else {
            seen.insert(std::move(id));
        }
    }
    return report;
}

}  // namespace catalogue::DataAccess
