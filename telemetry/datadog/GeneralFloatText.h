// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace Oxel::DataDog {

// The general float form with 7 significant digits, always with "." whatever the locale: "12.5",
// "1234567", "1.234568E+08", "1E-05", "NaN", "Infinity".
std::string GeneralFloatText(float value);

}  // namespace Oxel::DataDog
