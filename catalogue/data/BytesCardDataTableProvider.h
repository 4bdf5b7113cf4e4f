// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalogue/data/ICardDataTableProvider.h"

namespace catalogue::DataAccess {

struct DuplicateCardId {
    std::string CardId;
    std::int32_t Count = 0;
    friend bool operator==(const DuplicateCardId&, const DuplicateCardId&) = default;
};

// Makes the keyed card table from the bytes of one card table stream.
class BytesCardDataTableProvider : public ICardDataTableProvider {
  public:
    explicit BytesCardDataTableProvider(std::vector<std::uint8_t> rawDataTableBytes)
        : rawDataTableBytes_(std::move(rawDataTableBytes)) {}

    // Reads the stream and keys it on "cardID". Repeated ids throw an ArgumentError that lists them,
    // with the table's own ConstraintError as inner cause.
    std::unique_ptr<CardDataTable> GetCardDataTable() override;

    // Ids that occur more than once (compared exactly), in the order each was first repeated, each
    // with its total count.
    static std::vector<DuplicateCardId> GetDuplicateCardIdValues(const DataTable& table);

  private:
    std::vector<std::uint8_t> rawDataTableBytes_;
};

}  // namespace catalogue::DataAccess
