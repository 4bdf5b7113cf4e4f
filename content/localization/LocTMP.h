// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "content/localization/LocLabel.h"

namespace content {

// A rich text label filled from the string tables when it starts; the web configuration's value
// configID + "_" + language tag, when there is one, takes the resource id's place.
class LocTMP : public LocLabel {
  public:
    void Start() override;
    void SetTextRaw(std::string shown);

    std::string configID;
    bool forceMeshUpdate = false;

  protected:
    void Show(std::string shown) override;
};

}  // namespace content
