// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace core {

// A new random (version 4) GUID as 32 lower-case hexadecimal digits.
std::string NewGuidDigits();
// The same in its 36-character form, 8-4-4-4-12 digits joined by hyphens.
std::string NewGuidText();

}  // namespace core
