// SPDX-License-Identifier: MIT
// Text forms of cell values, as the platform table writes them in invariant culture.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/table/ColumnType.h"

namespace catalogue::CellText {

std::string Narrow(ColumnType type, std::uint64_t word);
std::string Wide(ColumnType type, const std::uint64_t words[2]);
std::string OfDouble(double v);
std::string OfDecimal(const Decimal& d);
double DecimalToDouble(const Decimal& d);
std::string OfDateTime(DateTime t);
std::string OfTimeSpan(TimeSpan t);
std::string OfChar(char16_t c);

}  // namespace catalogue::CellText
