// SPDX-License-Identifier: MIT
// A filter expression bound to one table's columns: evaluates a row without allocating.
#pragma once

#include <string_view>
#include <vector>

#include "catalogue/table/DataTable.h"

namespace catalogue::filter {

// The rows of table for which filter holds, in the table's result order (appended to out).
void RunSelect(const DataTable& table, std::string_view filter, std::vector<DataRow>& out);

}  // namespace catalogue::filter
