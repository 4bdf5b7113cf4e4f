// SPDX-License-Identifier: MIT
#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    SetLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool v) {
    if (supportRichText_ == v) return;
    supportRichText_ = v;
    SetLayoutDirty();
}

}  // namespace engine
