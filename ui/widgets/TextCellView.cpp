// SPDX-License-Identifier: MIT
#include "ui/widgets/TextCellView.h"

// Shows a string in the cell; measuring one also leaves it displayed, and a missing text gives
// height 0.
void TextCellView::SetData(const std::string& data) {
    if (text) text->SetText(data);
}

float TextCellView::GetPerferedHeight(const std::string& data) {
    SetData(data);
    return text ? text->preferredHeight() : 0;
}
