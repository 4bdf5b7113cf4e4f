// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"

// The button of the grid's information line: to the browse tab, where the missing sets download.
class OmittedSearchMessageButtonActions : public engine::Component {
  public:
    void GoToBrowseMenu();
};
