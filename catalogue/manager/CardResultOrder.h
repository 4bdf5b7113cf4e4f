// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "catalogue/data/DataRowWrapper.h"

namespace catalogue {

// The order of every query result: set id under the culture's collation with letter case counting,
// then card number ascending; stable. Rows whose card number does not parse are left out first, each
// logged once for the run, so that one bad row never fails a whole search.
class CardResultOrder {
  public:
    // Safe on any thread.
    static void DropUnparsableAndSort(DataRowWrapperList& rows);
    // The collation key of a set id, computed once per id and culture.
    static const std::string& SetIdKey(const std::string& setId);
};

}  // namespace catalogue
