// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/table/DataTable.h"

namespace catalogue::DataAccess {

// A keyed card table with its name, its set id and the lock its queries take.
class CardDataTable {
  public:
    // Throws ArgumentNullError for an absent table.
    explicit CardDataTable(std::unique_ptr<DataTable> keyedTable);
    CardDataTable(const CardDataTable&) = delete;
    CardDataTable& operator=(const CardDataTable&) = delete;

    const std::string& TableName() const { return tableName_; }
    // The first "_"-separated part of the table name.
    const std::string& CardSetID() const { return cardSetId_; }

    // Runs the filter under the table's lock; filter errors pass to the caller.
    std::vector<DataRow> Select(std::string_view query) const;
    DataTable& GetLegacyDataTable() const { return *sourceDataTable_; }

  private:
    std::unique_ptr<DataTable> sourceDataTable_;
    mutable std::mutex sourceDataTableLock_;
    std::string tableName_;
    std::string cardSetId_;
};

// The first "_"-separated part of a table name.
std::string FirstNamePart(std::string_view tableName);
// The last "_"-separated part of a table name.
std::string LastNamePart(std::string_view tableName);

}  // namespace catalogue::DataAccess
