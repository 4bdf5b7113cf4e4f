// SPDX-License-Identifier: MIT
#pragma once

namespace Oxel::Collections::Reorderable::Internal {

// Common base of the reorderable containers, so that editors and loaders can find them by one type.
class BaseReorderableCollection {
  public:
    virtual ~BaseReorderableCollection() = default;
};

}  // namespace Oxel::Collections::Reorderable::Internal
