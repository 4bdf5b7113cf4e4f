// SPDX-License-Identifier: MIT
#pragma once

#include "content/localization/LocLabel.h"

namespace content {

// A plain text label filled from the string tables when it starts, an empty id included.
class LocText : public LocLabel {
  public:
    void Start() override { SetTextByID(startResourceID); }
};

}  // namespace content
