// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/data/CardDataRow.h"

namespace catalogue {

// One card as every screen and the scanner pass it around. The owned count is the table row's
// "quantity" cell, so all wrappers over one row see the same count.
class DataRowWrapper {
  public:
    explicit DataRowWrapper(DataAccess::CardDataRow row) : backingCardDataRow_(std::move(row)) {}
    // A row straight from a raw table: its set id is the first "_"-separated part of the table name.
    explicit DataRowWrapper(DataRow row);

    bool owned() const { return OwnedQuantity() > 0; }
    std::int32_t OwnedQuantity() const { return backingCardDataRow_.OwnedQuantity(); }
    void SetOwnedQuantity(std::int32_t quantity) { backingCardDataRow_.SetOwnedQuantity(quantity); }

    std::int32_t CardNumber() const { return backingCardDataRow_.CardNumber(); }
    std::string CardId() const { return backingCardDataRow_.CardID(); }
    std::string BaseEvolution() const { return backingCardDataRow_.BaseEvolution(); }
    DataAccess::FormatFlags CardFormat() const { return backingCardDataRow_.CardFormat(); }
    bool IsPromo() const { return backingCardDataRow_.IsPromo(); }
    const std::string& GetSetId() const { return backingCardDataRow_.CardSetID(); }
    DataRow GetRow() const { return backingCardDataRow_.GetDeprecatedSourceDataRow(); }

    const DataAccess::CardDataRow& backingCardDataRow() const { return backingCardDataRow_; }
    const std::string& lang() const { return lang_; }

  private:
    DataAccess::CardDataRow backingCardDataRow_;
    std::string lang_;
};

using DataRowWrapperList = std::vector<std::shared_ptr<DataRowWrapper>>;

}  // namespace catalogue
