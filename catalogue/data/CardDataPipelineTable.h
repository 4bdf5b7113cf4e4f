// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "catalogue/data/CardDataTable.h"
#include "catalogue/data/CardDataTableRepository.h"
#include "catalogue/data/DataRowWrapper.h"

namespace catalogue::CardDataPipeline {

// The app-facing card table made from the bytes of one card table asset.
class CardDataTable {
  public:
    // Reads and keys the stream; reader and key failures pass to the caller and no table is made.
    explicit CardDataTable(std::vector<std::uint8_t> bytes);
    CardDataTable(const CardDataTable&) = delete;
    CardDataTable& operator=(const CardDataTable&) = delete;

    // The raw keyed table.
    DataTable& dataTable() const { return newCardDataTable_->GetLegacyDataTable(); }
    const DataAccess::CardDataTable& cardDataTable() const { return *newCardDataTable_; }
    bool IsLoaded() const;

    // One new wrapper per row with a card number, in the table's result order.
    DataRowWrapperList Select(std::string_view query, bool cacheResults = false);

  private:
    mutable std::mutex isLoadedLock_;
    std::unique_ptr<DataAccess::CardDataTable> newCardDataTable_;
    bool isLoaded_ = false;
    std::unique_ptr<DataAccess::ICardDataTableRepository> cardDataTableRepository_;
};

}  // namespace catalogue::CardDataPipeline
