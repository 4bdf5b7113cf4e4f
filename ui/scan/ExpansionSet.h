// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/manager/CatalogueAssets.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "ui/scan/ExpansionSetEntry.h"

class ExpansionSetManager;

// One set group of the expansion picker: a panel with an optional title bar above a row per set, which
// the manager marks selected.
class ExpansionSet : public engine::MonoBehaviour {
  public:
    using Sprite = engine::packages::Sprite;
    // Rows stand this far apart, and the title bar takes one row's height.
    static constexpr float kRowHeight = 120;

    // Fills the panel from the group: its title, and one entry per set, the panel growing to hold them.
    void SetupExpansionGroup(std::shared_ptr<const catalogue::SetGroupInfo> groupData);
    void SelectExpansionSet();
    void DeselectExpansionSet();
    std::shared_ptr<const catalogue::SetGroupInfo> GetGroupData() const { return MyGroup; }
    bool GetSelectedState() const { return selected; }
    void CloseMenu();
    void GetButtonInfo() {}

    std::shared_ptr<const catalogue::SetGroupInfo> MyGroup;
    engine::Template entryPrefab;
    std::vector<engine::Ref<ExpansionSetEntry>> instantiatedEntries;
    engine::Ref<content::LocTMP> Title;
    engine::Color selBGCol, unselBGCol, selFrameCol, unselFrameCol, selTextCol, unselTextCol;
    engine::Ref<engine::Image> frameImg;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::GameObject> titleBarObj;
    engine::Ref<ExpansionSetManager> m_manager;
    std::string locTitleID;
    std::vector<std::shared_ptr<Sprite>> expansionSprites;
    bool selected = false;
    // The symbol of a set, which the set description names but does not hold; none shows no symbol.
    std::function<std::shared_ptr<Sprite>(const catalogue::SetInfo&)> setIcon;

  private:
    void Paint(engine::Color frame, engine::Color background, engine::Color text);
};
