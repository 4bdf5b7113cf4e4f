// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/Text.h"

// A plain text cell of the long-text viewer's recycled list.
class TextCellView : public engine::ListCellView {
  public:
    engine::Ref<engine::Text> text;

    void SetData(const std::string& data);
    // Sets the text and measures it at the cell's width.
    float GetPerferedHeight(const std::string& data);
};
