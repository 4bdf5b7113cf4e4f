// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "core/collections/ReorderableDictionary.h"
#include "core/collections/ReorderableList.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

namespace Oxel::Collections::Reorderable {

// Declares a closed map with its own container type and key repair.
#define OXEL_REORDERABLE_MAP(Name, KeyType, ValueType, Repair)                        \
    struct Name##Kvp : BaseReorderableKeyValuePair<KeyType, ValueType> {};            \
    class Name final : public ReorderableDictionary<KeyType, ValueType, Name##Kvp> {  \
      public:                                                                         \
        using Kvp = Name##Kvp;                                                        \
                                                                                      \
      protected:                                                                      \
        KeyType GetUniqueKey(const KeyType& duplicateKey) override { return Repair; } \
    };

// Gives the generic containers concrete, named types. Each map line generates an entry struct and
// a final class whose GetUniqueKey evaluates the Repair expression, which the rebuild after
// loading calls for a key that is already present. A repeated string key becomes a generated id,
// an int key counts up by one and a float key is multiplied by 0.1. Repairs happen in stored order
// and can push later entries along: int keys stored as 5, 5, 6 load as 5, 6, 7.
OXEL_REORDERABLE_MAP(String2StringMap, std::string, std::string, GetUniqueKeyString())
OXEL_REORDERABLE_MAP(String2IntMap, std::string, std::int32_t, GetUniqueKeyString())
OXEL_REORDERABLE_MAP(String2BoolMap, std::string, bool, GetUniqueKeyString())
OXEL_REORDERABLE_MAP(Int2StringMap, std::int32_t, std::string, GetUniqueKeyInt(duplicateKey))
OXEL_REORDERABLE_MAP(Float2StringMap, float, std::string, GetUniqueKeyFloat(duplicateKey))
OXEL_REORDERABLE_MAP(String2GameObjectMap, std::string, engine::Ref<engine::GameObject>, GetUniqueKeyString())

#undef OXEL_REORDERABLE_MAP

class IntList final : public ReorderableList<std::int32_t> {};
class StringList final : public ReorderableList<std::string> {};
// Searching the outer list compares the inner lists by their elements, through the operator== of
// ReorderableList.
class IntListList final : public ReorderableList<IntList> {};
class ComponentList final : public ReorderableList<engine::Ref<engine::Component>> {};
class GameObjectList final : public ReorderableList<engine::Ref<engine::GameObject>> {};

}  // namespace Oxel::Collections::Reorderable
