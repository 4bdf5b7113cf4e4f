// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Text.h"
#include "tests/support/ViewTestSupport.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/scan/ExpansionPickerView.h"
#include "ui/scan/ScanTemplates.h"
#include "ui/shell/OverlayManager.h"

namespace {

using catalogue::SetGroupInfo;
using catalogue::SetInfo;
using engine::packages::Sprite;
using engine::packages::Texture2D;

// Exercises the expansion picker with small hand-built set groups and reads the results back from
// its widgets. The fixture fills a localization table, registers the scan templates and builds one
// picker for the test. AddGroup then plays the caller: it instantiates a panel, gives it an icon
// source, sets it up and appends it to the manager's list. Tests either inspect the panels
// directly or tap them through the runtime. The manager's group list and the fixture's icon cache
// are shared by the helpers, so a panel missing from the list is invisible to Selected.
std::shared_ptr<SetInfo> Set(const std::string& id) {
    auto set = std::make_shared<SetInfo>();
    set->setId = id;
    set->setTitle = "ui_set_" + id;
    return set;
}

// The title key is built from the name, and the table below holds only "classic" and "new", so
// another name would have no text. The ids keep their order, which becomes the row order of the
// panel.
std::shared_ptr<SetGroupInfo> Group(const std::string& name, bool showTitle,
                                    const std::vector<std::string>& ids) {
    auto group = std::make_shared<SetGroupInfo>();
    group->name = name;
    group->ShowTitle = showTitle;
    group->titleTextLoc = "ui_group_" + name;
    for (const auto& id : ids) group->containedSet.push_back(Set(id));
    return group;
}

// A missing label or a label without a Text component gives "(none)", so a failed lookup cannot be
// mistaken for a label that is present but empty.
std::string TextOf(const content::LocTMP* label) {
    const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(none)";
}

class ExpansionPickerTest : public widgets_test::WidgetTest {
  protected:
    ExpansionPickerTest() {
        auto settings = std::make_shared<content::LocalizationSettings>();
        settings->useLanguageTags = false;
        settings->alwaysUseEnglish = false;
        content::LocalizationSettings::SetInstance(settings);
        auto& loc = engine::GameObject::Create("Loc")->AddComponent<content::LocalizationManager>();
        // The table is filled by hand, so each non-empty title the tests expect comes from the six
        // keys below and not from a language file.
        loc.loadedLocTable = std::make_shared<content::LocalizationAsset>();
        for (const auto& [key, text] :
             std::map<std::string, std::string>{{"ui_group_classic", "Classic sets"},
                                                {"ui_group_new", "New sets"},
                                                {"ui_set_a", "Alpha"},
                                                {"ui_set_b", "Beta"},
                                                {"ui_set_c", "Gamma"},
                                                {"ui_set_d", "Delta"}})
            loc.loadedLocTable->locTable.Set(key, text);
        ui::scan::RegisterTemplates(runtime.world());
        // The pointer is only borrowed: the component belongs to an object in the scene, so the
        // fixture must not delete it.
        manager = &ui::scan::BuildExpansionPicker(canvasRect->gameObject());
    }

    // What a caller that has the groups does: one panel per group under the manager's content.
    ExpansionSet& AddGroup(std::shared_ptr<SetGroupInfo> group) {
        engine::GameObject* made = engine::Instantiate(manager->setPrefab, &manager->content->gameObject());
        auto& set = *made->GetComponent<ExpansionSet>();
        set.m_manager = manager;
        // The icon source has to be in place before SetupExpansionGroup, which collects the
        // sprites while it creates the rows. Assigned later, it would leave the entries without
        // symbols.
        set.setIcon = [this](const SetInfo& info) -> std::shared_ptr<Sprite> {
            // Set "d" stands for a set without a symbol; the other ids get one.
            if (info.setId == "d") return nullptr;
            // The first request for an id inserts an empty slot and fills it; later requests
            // return the same sprite. Tests can therefore compare sprites by pointer, even when
            // two groups both contain "b".
            auto& icon = icons[info.setId];
            if (!icon)
                icon = std::make_shared<Sprite>(info.setId, std::make_shared<Texture2D>(info.setId, 8, 8));
            return icon;
        };
        // The group may be null; the panel then exists without rows, which one of the tests relies
        // on.
        set.SetupExpansionGroup(std::move(group));
        manager->expansionGroups.emplace_back(&set);
        return set;
    }

    // Returns the selected panels in list order and skips references that are empty. Comparing the
    // whole list shows at once that the right group is selected and that no other one is.
    std::vector<const ExpansionSet*> Selected() const {
        std::vector<const ExpansionSet*> out;
        for (const auto& group : manager->expansionGroups)
            if (group && group->GetSelectedState()) out.push_back(group.get());
        return out;
    }

    // Inactive children are passed over, because icons of the previous selection can still hang
    // under the row until the next frame although they are no longer shown.
    std::vector<std::shared_ptr<Sprite>> ShownIcons() const {
        std::vector<std::shared_ptr<Sprite>> out;
        engine::RectTransform& row = *manager->expansionSelectBtn->iconsParent;
        for (int i = 0; i < row.childCount(); ++i) {
            engine::GameObject& icon = row.GetChild(i)->gameObject();
            if (icon.activeSelf()) out.push_back(icon.GetComponent<engine::Image>()->sprite());
        }
        return out;
    }

    ExpansionSetManager* manager = nullptr;
    std::map<std::string, std::shared_ptr<Sprite>> icons;
};

// Title bar and rows are 120 high each. Row i sits at -120 * i, one step lower when there is a
// title, and the height is 120 times the rows plus the title. Three sets with a title give -120,
// -240, -360 and a height of 480; without a title they give 0, -120, -240 and 360.
TEST_F(ExpansionPickerTest, RowsStandBelowTheTitleAndThePanelGrowsToHoldThem) {
    const struct {
        bool showTitle;
        std::vector<std::string> sets;
        std::vector<float> rowY;
        float height;
    } cases[] = {
        {true, {"a", "b", "c"}, {-120, -240, -360}, 120 + 360},
        {false, {"a", "b", "c"}, {0, -120, -240}, 120 + 240},
        {true, {"a"}, {-120}, 120 + 120},
        {false, {"a"}, {0}, 120},
    };
    for (const auto& c : cases) {
        ExpansionSet& set = AddGroup(Group(c.showTitle ? "classic" : "new", c.showTitle, c.sets));
        // Fatal on mismatch, since the loop below indexes the entries by the expected count.
        ASSERT_EQ(set.instantiatedEntries.size(), c.sets.size());
        for (std::size_t i = 0; i < c.sets.size(); ++i) {
            const ExpansionSetEntry& entry = *set.instantiatedEntries[i];
            EXPECT_EQ(entry.GetComponent<engine::RectTransform>()->anchoredPosition(),
                      (engine::Vector2{0, c.rowY[i]}));
            EXPECT_EQ(entry.gameObject().name(), "ExpansionEntry_" + c.sets[i]);
        }
        EXPECT_EQ(set.GetComponent<engine::RectTransform>()->sizeDelta().y, c.height) << c.sets.size();
        EXPECT_EQ(set.titleBarObj->activeSelf(), c.showTitle);
        // Without a title bar the label stays empty, but locTitleID still carries the group's key,
        // so listeners and the select button can name the group.
        EXPECT_EQ(TextOf(set.Title.get()), c.showTitle ? "Classic sets" : "");
        EXPECT_EQ(set.locTitleID, c.showTitle ? "ui_group_classic" : "ui_group_new");
        // The sets used here all have a symbol, so sprites and rows match in number. A set without
        // one adds a row but no sprite.
        EXPECT_EQ(set.expansionSprites.size(), c.sets.size());
        // The panel and its list entry both go before the frame is stepped, so the next case
        // starts without a leftover group.
        engine::Destroy(set.gameObject());
        manager->expansionGroups.clear();
        runtime.Step();
    }
}

// "a" has a symbol and "d" has none. The row without one hides its image object and adds nothing
// to expansionSprites, so two rows leave a single sprite.
TEST_F(ExpansionPickerTest, EntriesShowTheSetTitleAndItsSymbolWhenItHasOne) {
    ExpansionSet& set = AddGroup(Group("classic", true, {"a", "d"}));
    const ExpansionSetEntry& withIcon = *set.instantiatedEntries[0];
    EXPECT_EQ(TextOf(withIcon.logoTitle.get()), "Alpha");
    EXPECT_TRUE(withIcon.logoImg->gameObject().activeSelf());
    EXPECT_EQ(withIcon.logoImg->sprite(), icons["a"]);
    const ExpansionSetEntry& without = *set.instantiatedEntries[1];
    EXPECT_EQ(TextOf(without.logoTitle.get()), "Delta");
    EXPECT_FALSE(without.logoImg->gameObject().activeSelf());
    EXPECT_EQ(set.expansionSprites, (std::vector<std::shared_ptr<Sprite>>{icons["a"]}));

    ExpansionSetEntry& titleOnly = *set.instantiatedEntries[0];
    // The entry showed an icon a moment ago. SetupTitle must hide it again, or a row turned into a
    // plain title would keep the old symbol.
    titleOnly.SetupTitle("ui_group_new");
    EXPECT_EQ(TextOf(titleOnly.logoTitle.get()), "New sets");
    EXPECT_FALSE(titleOnly.logoImg->gameObject().activeSelf());
}

TEST_F(ExpansionPickerTest, TappingAGroupSelectsItAloneAndTheButtonShowsIt) {
    ExpansionSet& classic = AddGroup(Group("classic", true, {"a", "b", "c"}));
    // This group has no title and begins with "d", so it covers two special cases: a first row
    // that is not recoloured and a set that adds no icon to the button.
    ExpansionSet& fresh = AddGroup(Group("new", false, {"d", "b"}));
    std::vector<std::string> heard;
    manager->AddSelectionChangedCallback([&](ExpansionSet& set) { heard.push_back(set.locTitleID); });
    runtime.Step();
    // Read before the first tap, as the baseline for the colour check after this group has been
    // selected.
    const engine::Color freshText =
        fresh.instantiatedEntries[0]->logoTitle->GetComponent<engine::Text>()->color();

    ASSERT_TRUE(view_test::Tap(runtime, "ExpansionSet_classic"));
    EXPECT_EQ(Selected(), (std::vector<const ExpansionSet*>{&classic}));
    EXPECT_EQ(heard, (std::vector<std::string>{"ui_group_classic"}));
    EXPECT_EQ(classic.frameImg->color(), classic.selFrameCol);
    EXPECT_EQ(classic.titleBarObj->GetComponent<engine::Image>()->color(), classic.selFrameCol);
    EXPECT_EQ(classic.bgImage->color(), classic.selBGCol);
    // With a title bar present, selection also recolours the text of the first row, along with the
    // frame, bar and background.
    EXPECT_EQ(classic.instantiatedEntries[0]->logoTitle->GetComponent<engine::Text>()->color(),
              classic.selTextCol);
    EXPECT_EQ(TextOf(manager->expansionSelectBtn->titleTxt.get()), "Classic sets");
    EXPECT_EQ(ShownIcons(), (std::vector<std::shared_ptr<Sprite>>{icons["a"], icons["b"], icons["c"]}));

    // Tapping it again changes nothing; tapping the other moves the selection.
    ASSERT_TRUE(view_test::Tap(runtime, "ExpansionSet_classic"));
    // The callback reports changes, not taps, so the second tap on the selected group adds
    // nothing.
    EXPECT_EQ(heard.size(), 1U);
    ASSERT_TRUE(view_test::Tap(runtime, "ExpansionSet_new"));
    EXPECT_EQ(Selected(), (std::vector<const ExpansionSet*>{&fresh}));
    EXPECT_EQ(heard, (std::vector<std::string>{"ui_group_classic", "ui_group_new"}));
    // Selecting one group has to put the other back to its unselected colours, otherwise two
    // panels would look chosen.
    EXPECT_EQ(classic.frameImg->color(), classic.unselFrameCol);
    EXPECT_EQ(classic.bgImage->color(), classic.unselBGCol);
    EXPECT_EQ(classic.instantiatedEntries[0]->logoTitle->GetComponent<engine::Text>()->color(),
              classic.unselTextCol);
    // A group without a title leaves its first row's colour alone.
    EXPECT_EQ(fresh.instantiatedEntries[0]->logoTitle->GetComponent<engine::Text>()->color(), freshText);
    EXPECT_EQ(TextOf(manager->expansionSelectBtn->titleTxt.get()), "New sets");
    // "d" has no symbol, so of the two sets only "b" appears, and the three icons of the former
    // group are gone from view.
    EXPECT_EQ(ShownIcons(), (std::vector<std::shared_ptr<Sprite>>{icons["b"]}));
    runtime.Step();
    // The old icons were already hidden before this frame; after it they are really removed, so
    // repeated selection does not pile up children.
    EXPECT_EQ(manager->expansionSelectBtn->iconsParent->childCount(), 1);
}

// Selecting and deselecting a panel that was set up with null are harmless: no state changes, no
// rows exist and the button keeps its empty title.
TEST_F(ExpansionPickerTest, AGroupWithoutDataCannotBeSelected) {
    ExpansionSet& empty = AddGroup(nullptr);
    empty.SelectExpansionSet();
    empty.DeselectExpansionSet();
    EXPECT_FALSE(empty.GetSelectedState());
    EXPECT_EQ(empty.GetGroupData(), nullptr);
    EXPECT_TRUE(empty.instantiatedEntries.empty());
    EXPECT_EQ(TextOf(manager->expansionSelectBtn->titleTxt.get()), "");
}

TEST_F(ExpansionPickerTest, CloseMenuClosesTheOpenOverlay) {
    auto controller = std::make_shared<engine::AnimatorController>("Overlay");
    controller->AddBool("Open");
    controller->AddState("Closed", 1);
    auto& overlay = manager->gameObject().AddComponent<engine::Animator>();
    overlay.SetController(controller);
    auto& overlays = engine::GameObject::Create("Overlays")->AddComponent<OverlayManager>();
    overlays.OpenOverlay(overlay);
    // Confirms that opening raised the flag, so the false at the end can only come from CloseMenu.
    ASSERT_TRUE(overlay.GetBool("Open"));
    AddGroup(Group("classic", true, {"a"})).CloseMenu();
    EXPECT_FALSE(overlay.GetBool("Open"));
}

}  // namespace
