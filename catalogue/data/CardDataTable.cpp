// SPDX-License-Identifier: MIT
#include "catalogue/data/CardDataTable.h"

#include "catalogue/data/Errors.h"

namespace catalogue::DataAccess {

// Holds a keyed table together with the name and set id read from it once, at construction, so a
// table named "AB1_EN" answers with the set id "AB1".
CardDataTable::CardDataTable(std::unique_ptr<DataTable> keyedTable)
    : sourceDataTable_(std::move(keyedTable)) {
    if (!sourceDataTable_) throw ArgumentNullError("keyedTable");
    tableName_ = sourceDataTable_->TableName();
    cardSetId_ = FirstNamePart(tableName_);
}

// The lock covers the filter run only; the caller walks the returned rows after it is released.
std::vector<DataRow> CardDataTable::Select(std::string_view query) const {
    std::lock_guard lock(sourceDataTableLock_);
    return sourceDataTable_->Select(query);
}

std::string FirstNamePart(std::string_view tableName) {
    return std::string(tableName.substr(0, tableName.find('_')));
}

std::string LastNamePart(std::string_view tableName) {
    // Without an underscore the whole name is the last part.
    const auto underscore = tableName.rfind('_');
    return std::string(underscore == std::string_view::npos ? tableName : tableName.substr(underscore + 1));
}

}  // namespace catalogue::DataAccess
