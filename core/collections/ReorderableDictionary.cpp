// SPDX-License-Identifier: MIT
#include "core/collections/ReorderableDictionary.h"

#include "core/util/Guid.h"

namespace Oxel::Collections::Reorderable::Internal {

// Supplies the replacement for a repeated string key, outside the template so its header needs no
// Guid include.
std::string GenerateUniqueStringID() {
    return core::NewGuidDigits();
}

}  // namespace Oxel::Collections::Reorderable::Internal
