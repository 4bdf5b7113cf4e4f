// SPDX-License-Identifier: MIT
#include "ui/search/PopulateSetToggles.h"

#include <string_view>
#include <vector>

#include "catalogue/manager/CardDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObjects.h"
#include "ui/search/ExpansionSubGroupParts.h"
#include "ui/search/FilterManager.h"
#include "ui/search/SearchToggleGroup.h"
#include "ui/search/SetToggleParts.h"
#include "ui/widgets/MatchSizeSetter.h"

namespace {

// Builds the set selection in a routine spread over several frames. With the layout on, it makes a
// dropdown for each series and fills it with set toggles from the card database, ties the toggles
// to their group, and hands the groups to FilterManager through its static list. Later frames fit
// the matched sizes, switch the layout off and work out the height the whole selection opens to.
// The order matters: the dropdowns' heights are read only after a frame has passed since the
// layout went off.
void EnableLayout(engine::RectTransform* parent, bool enabled) {
    if (!parent) return;
    if (auto* fitter = parent->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(enabled);
    if (auto* layout = parent->GetComponent<engine::VerticalLayoutGroup>()) layout->SetEnabled(enabled);
}

// Gives the first object named `from` under root (root included) its name from data.
bool RenameDescendant(engine::GameObject& root, std::string_view from, const std::string& to) {
    // The search goes depth first and stops at the first match, so a match deep inside an earlier
    // child wins over a later sibling.
    if (root.name() == from) {
        root.SetName(to);
        return true;
    }
    for (int i = 0; i < root.childCount(); ++i)
        if (RenameDescendant(*root.GetChild(i), from, to)) return true;
    return false;
}

// The height a column of rectangles takes in the layout group, its padding included.
float ColumnHeight(const std::vector<float>& heights, const engine::VerticalLayoutGroup* layout) {
    float total = 0;
    for (float h : heights) total += h;
    if (!layout) return total;
    // Spacing counts only between neighbours: three heights of 100 with spacing 10 and padding 20
    // above and below give 300 + 20 + 40 = 360.
    if (heights.size() > 1) total += layout->spacing() * static_cast<float>(heights.size() - 1);
    return total + static_cast<float>(layout->padding().top + layout->padding().bottom);
}

}  // namespace

engine::Routine PopulateSetToggles::Populate() {
    // The component may be destroyed while the routine waits, so this reference is tested after
    // each wait that more work follows, before members are touched again.
    engine::Ref<PopulateSetToggles> self(this);
    EnableLayout(elementsParent.get(), true);
    co_await engine::EndOfFrame{};
    if (!self) co_return;

    auto* database = catalogue::CardDatabase::instance();
    engine::World* world = engine::World::Current();
    std::vector<engine::Ref<SearchToggleGroup>> groups;
    std::vector<engine::Ref<MatchSize>> matchSizes;
    std::vector<engine::Ref<engine::RectTransform>> dropdowns;
    const float spacing = vertLayoutGroup ? vertLayoutGroup->spacing() : 0;
    auto* ownRect = dynamic_cast<engine::RectTransform*>(&transform());

    if (database && world && elementsParent) {
        for (const auto& series : database->GetSeriesInfosInOrder()) {
            if (!series) continue;
            engine::GameObject* dropdown =
                world->Instantiate(seriesDropdownPrefab, &elementsParent->gameObject());
            if (!dropdown) continue;
            if (auto* setter = dropdown->GetComponentInChildren<MatchSizeSetter>(true))
                matchSizes.push_back(setter->targetObj);
            // A group on the dropdown itself takes precedence; the one named by its parts is the
            // fallback. With neither, the toggles are still made but belong to no group.
            auto* group = dropdown->GetComponent<SearchToggleGroup>();
            if (auto* parts = dropdown->GetComponent<ExpansionSubGroupParts>()) {
                parts->parentExpandableTab = tab;
                parts->parentRect = ownRect;
                if (parts->seriesTitle) parts->seriesTitle->SetTextByID(series->seriesTitle);
                if (!group) group = parts->toggleGroup.get();
            }
            if (group) group->searchIndicator = searchIndicator;
            RenameDescendant(*dropdown, kHeaderName, kSeriesHeaderPrefix + series->seriesID);
            RenameDescendant(*dropdown, kSelectAllName, kSeriesAllPrefix + series->seriesID);
            dropdowns.push_back(dynamic_cast<engine::RectTransform*>(&dropdown->transform()));

            std::vector<engine::Ref<engine::Toggle>> toggles;
            std::vector<float> heights;
            const auto setIds = database->GetAllSetIdsForSeries(series->seriesID);
            for (size_t i = 0; i < setIds.size(); ++i) {
                engine::GameObject* made = world->Instantiate(setTogglePrefab, dropdown);
                if (!made) continue;
                made->SetName(kSetTogglePrefix + setIds[i]);
                auto& rect = engine::EnsureRectTransform(*made);
                const float height = rect.rect().height;
                // Places go downwards by index: with height 100 and spacing 10 the toggles stand
                // at -180, -290 and -400.
                rect.SetAnchoredPosition(
                    {rect.anchoredPosition().x, kFirstToggleY - (height + spacing) * static_cast<float>(i)});
                heights.push_back(height);
                auto* parts = made->GetComponent<SetToggleParts>();
                if (auto info = database->GetSetInfo(setIds[i]); info && parts) {
                    // The set's own id comes first and its alternate ids follow, so one toggle
                    // stands for all of them.
                    parts->setId = {setIds[i]};
                    parts->setId.insert(parts->setId.end(), info->setAlternateIds.begin(),
                                        info->setAlternateIds.end());
                    if (parts->setTitle) parts->setTitle->SetTextByID(info->setTitle);
                }
                auto* toggle = made->GetComponent<engine::Toggle>();
                // The object stays on screen and its height is already counted; it is only left
                // out of the group's options.
                if (!toggle) continue;
                // The listener holds a reference it tests on each change, so a toggle that has no
                // group, or outlives it, does nothing.
                engine::Ref<SearchToggleGroup> owner(group);
                toggle->onValueChanged.AddListener([owner](bool) {
                    if (owner) owner->UpdateToggle();
                });
                toggles.push_back(toggle);
            }
            if (group) {
                group->toggleOptions = toggles;
                groups.push_back(group);
            }
            if (auto* own = dropdown->GetComponent<ExpandableTab>())
                own->finalHeight = ColumnHeight(heights, vertLayoutGroup.get());
        }
    }
    // Replaces the whole list, so groups of an earlier build drop out; without a database, world
    // or parent the list becomes empty.
    FilterManager::expansionToggleGroups = groups;
    co_await engine::EndOfFrame{};
    if (!self) co_return;

    for (const auto& match : matchSizes)
        if (match) match->SetRect();
    EnableLayout(elementsParent.get(), false);
    co_await engine::EndOfFrame{};
    if (!self) co_return;

    std::vector<float> heights;
    // Dropdowns destroyed during the waits are left out, and the spacing between the rest is
    // counted accordingly.
    for (const auto& dropdown : dropdowns)
        if (dropdown) heights.push_back(dropdown->rect().height);
    if (tab) tab->finalHeight = ColumnHeight(heights, vertLayoutGroup.get());
    if (vertLayoutGroup) vertLayoutGroup->SetEnabled(true);
    co_await engine::EndOfFrame{};
}
