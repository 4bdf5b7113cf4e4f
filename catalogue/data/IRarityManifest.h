// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "catalogue/data/RarityDefinition.h"

namespace catalogue::DataAccess {

class IRarityManifest {
  public:
    virtual ~IRarityManifest() = default;
    // In ascending sort value.
    virtual const std::vector<RarityDefinition>& RarityDefinitions() const = 0;
};

}  // namespace catalogue::DataAccess
