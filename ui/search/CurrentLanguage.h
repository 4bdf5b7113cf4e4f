// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace ui::search {

// The current language tag ("en", "ptbr", ...).
std::string CurrentLanguageTag();

}  // namespace ui::search
