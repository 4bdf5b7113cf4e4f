// SPDX-License-Identifier: MIT
#include "catalogue/data/CardDataPipelineTable.h"

#include "catalogue/data/BytesCardDataTableProvider.h"

namespace catalogue::CardDataPipeline {

// Loads a card table while it is constructed, then answers queries with wrapped rows. The provider
// builds the keyed table, the repository is given a plain pointer to it, and the loaded flag is
// set last, under its lock.
CardDataTable::CardDataTable(std::vector<std::uint8_t> bytes) {
    DataAccess::BytesCardDataTableProvider provider(std::move(bytes));
    newCardDataTable_ = provider.GetCardDataTable();
    cardDataTableRepository_ = std::make_unique<DataAccess::CardDataTableRepository>(newCardDataTable_.get());
    std::lock_guard lock(isLoadedLock_);
    isLoaded_ = true;
}

bool CardDataTable::IsLoaded() const {
    std::lock_guard lock(isLoadedLock_);
    return isLoaded_;
}

DataRowWrapperList CardDataTable::Select(std::string_view query, bool cacheResults) {
    DataRowWrapperList wrappers;
    const auto rows = cardDataTableRepository_->QueryCardData(query, cacheResults);
    wrappers.reserve(rows.size());
    // The loop copies each row out of the const result, so that the copy can be moved into its
    // wrapper.
    for (DataAccess::CardDataRow row : rows)
        wrappers.push_back(std::make_shared<DataRowWrapper>(std::move(row)));
    return wrappers;
}

}  // namespace catalogue::CardDataPipeline
