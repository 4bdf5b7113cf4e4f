// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "catalogue/data/CardDataTable.h"

namespace catalogue::DataAccess {

// Lets callers obtain a card table without knowing its source; the caller owns the returned table.
class ICardDataTableProvider {
  public:
    virtual ~ICardDataTableProvider() = default;
    virtual std::unique_ptr<CardDataTable> GetCardDataTable() = 0;
};

}  // namespace catalogue::DataAccess
