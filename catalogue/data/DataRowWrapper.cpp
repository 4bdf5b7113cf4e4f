// SPDX-License-Identifier: MIT
#include "catalogue/data/DataRowWrapper.h"

#include "catalogue/data/CardDataTable.h"

namespace catalogue {

// Builds the wrapper for a raw row, which must belong to a table, since its name supplies the set
// id.
DataRowWrapper::DataRowWrapper(DataRow row)
    : backingCardDataRow_(row, DataAccess::FirstNamePart(row.Table()->TableName())) {}

}  // namespace catalogue
