// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"

// The debug menu's label of the archetype sort: its child "Text" reads "SORT BY ARCHETYPE ID[ON]" or
// "[OFF]" as the debug manager's flag stands when it starts. Pressing it changes nothing.
class DebugSortByArchetypeId : public engine::Component {
  public:
    static constexpr const char* kLabel = "SORT BY ARCHETYPE ID";

    void ToggleSortByArchetypeId() {}

    void Start() override;
};

// The second button of the same kind.
class DebugSortByArchetypeId1 : public DebugSortByArchetypeId {};

// A debug button that does nothing.
class DebugAlwaysShowQueryResults : public engine::Component {
  public:
    void ToggleAlwaysShowQueryResults() {}
};
