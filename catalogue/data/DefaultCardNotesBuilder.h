// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "catalogue/data/FormatFlags.h"
#include "catalogue/data/ICardNotesBuilder.h"

namespace catalogue::DataAccess {

class DefaultCardNotesBuilder : public ICardNotesBuilder {
  public:
    // The noted card kinds with their printed labels, in insertion order.
    static const std::vector<std::pair<FormatFlags, std::string>>& formatFlagsToPropertiesMappings();
};

}  // namespace catalogue::DataAccess
