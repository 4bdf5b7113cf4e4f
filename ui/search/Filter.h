// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Component.h"

// A search control's part in the card filter: whether it restricts anything now, and which piece of the
// filter expression it then adds.
class Filter : public engine::Component {
  public:
    // The control's piece of the expression, or the format its piece is filled from.
    std::string queryFormat;

    virtual bool IsFilterActive() { return false; }
    virtual std::string GetQuery() { return queryFormat; }
};
