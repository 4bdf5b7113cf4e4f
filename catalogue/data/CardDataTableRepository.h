// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/data/CardDataRowSequence.h"
#include "catalogue/data/CardDataTable.h"

namespace catalogue::DataAccess {

class ICardDataTableRepository {
  public:
    virtual ~ICardDataTableRepository() = default;
    virtual CardDataRowSequence QueryCardData(std::string_view query, bool cacheResults) = 0;
};

// Runs filter queries on one card table and hands out the rows that have a card number.
class CardDataTableRepository : public ICardDataTableRepository {
  public:
    // Throws ArgumentNullError("cardDataTable") for an absent table.
    explicit CardDataTableRepository(const CardDataTable* cardDataTable);

    // Filter errors pass to the caller. Rows whose "EN Card #" is null, not text, empty or white
    // space only are left out.
    CardDataRowSequence QueryCardData(std::string_view query, bool cacheResults) override;

  private:
    const CardDataTable* cardDataTable_;
    std::mutex queryCacheLock_;
    std::unordered_map<std::string, CardDataRowSequence> queryCache_;
};

// True for text made only of Unicode white space (empty text included).
bool IsWhiteSpaceOnly(std::string_view utf8);

}  // namespace catalogue::DataAccess
