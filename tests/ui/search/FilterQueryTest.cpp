// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizationSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/search/FilterButton.h"
#include "ui/search/FilterExcludeUncheckedToggle.h"
#include "ui/search/FilterGroup.h"
#include "ui/search/FilterManager.h"
#include "ui/search/FilterName.h"
#include "ui/search/FilterRangeSlider.h"
#include "ui/search/FilterToggle.h"
#include "ui/search/FilterToggleGroup.h"
#include "ui/search/RangedSlider.h"

namespace {

using engine::GameObject;

// A search screen's worth of filter controls in groups, in this order: a one-shot button, stages,
// kinds, the name, the card number, the choice field, the rarity range, the exclude toggle.
class FilterQueryTest : public widgets_test::WidgetTest {
  protected:
    // Builds the controls in the order in which their terms must appear in the query. The language
    // settings are installed first, because the formats with {0} take their column name from the
    // current language; {1} stands for the typed text.
    FilterQueryTest() {
        auto settings = std::make_shared<content::LocalizationSettings>();
        settings->currentLanguage = "en";
        language = settings.get();
        content::LocalizationSettings::SetInstance(settings);

        GameObject& screen = Stretched("Screen").gameObject();
        manager = &screen.AddComponent<FilterManager>();
        promo = &Member<FilterButton>(Group(screen, "Promo"), "Promo", "[EN Format] LIKE '%O%'");
        GameObject& stages = Group(screen, "Stages");
        basic = &ToggleFilter(stages, "Basic", "[EN Format] LIKE '%0%'");
        stage1 = &ToggleFilter(stages, "Stage1", "[EN Format] LIKE '%1%'");
        // One filter may hold an OR of its own; its group's parentheses keep that OR apart from
        // the terms that are ANDed with it.
        energy = &ToggleFilter(Group(screen, "Kinds"), "Energy",
                               "[EN Format] LIKE '%R%' OR [EN Format] LIKE '%N%'");
        name = &Field(Group(screen, "Name"), "Name", "[{0} Card Name] LIKE '%{1}%'");
        number = &Field(Group(screen, "Number"), "Number", "[EN Card #] = '{1}'");

        GameObject& choice = Group(screen, "Choice");
        auto& choiceGroup = Child(choice, "Where").AddComponent<engine::ToggleGroup>();
        choiceField = &Child(choice, "Text").AddComponent<engine::InputField>();
        // Has no format of its own: it uses the format of whichever option toggle is on, together
        // with the text of the field.
        auto& choiceFilter = Member<FilterToggleGroup>(choice, "Choice", "");
        choiceFilter.toggleGroup = &choiceGroup;
        choiceFilter.myInputField = choiceField;
        for (const auto& [where, format] : std::vector<std::pair<std::string, std::string>>{
                 {"ByName", "[{0} Card Name] LIKE '%{1}%'"}, {"ByLine", "[baseEvolution] LIKE '{1}%'"}}) {
            GameObject& option = Child(choice, where);
            auto& toggle = option.AddComponent<engine::Toggle>();
            toggle.SetGroup(&choiceGroup);
            // The option's filter only carries a format. It is not added to the group's
            // subFilters, so it gives no term of its own.
            option.AddComponent<FilterToggle>().queryFormat = format;
            choices.push_back(&toggle);
        }

        GameObject& range = Child(Group(screen, "Rarity"), "Range");
        slider = &range.AddComponent<RangedSlider>();
        // Handles move in fractions of this range, so 0.25 stands for 2.5, and one step of 0.5 is
        // a fraction of 0.05.
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->stepSize = 0.5f;
        slider->initialMax = 10;
        slider->minHandle = &Handle(range, "Low", 0);
        slider->maxHandle = &Handle(range, "High", 1);
        // Called by hand once the limits, the step and both handles are set, so that it works on
        // the finished setup.
        slider->Awake();
        auto& rangeFilter = range.AddComponent<FilterRangeSlider>();
        rangeFilter.queryFormat = "[Rarity Sort] >= {0} AND [Rarity Sort] <= {1}";
        // Added directly because this filter shares its object with the slider, whereas Member
        // would make a new child. The Rarity group was registered last, so it is the one at the
        // back.
        groups.back()->subFilters.push_back(&rangeFilter);

        GameObject& plain = Group(screen, "Plain");
        exclude = &ToggleFilter<FilterExcludeUncheckedToggle>(plain, "Exclude", "");
        // Stage1 is left out, so the exclude toggle adds no term for it even while it is off.
        exclude->filtersToMonitor = {basic, energy};
        runtime.Step();
        // Replaces whatever list the manager held with the groups in creation order, which the
        // expected texts rely on.
        manager->FilterGroups.assign(groups.begin(), groups.end());
    }
    // The settings instance is global, so it is cleared to keep this language out of other tests.
    ~FilterQueryTest() override { content::LocalizationSettings::SetInstance(nullptr); }

    GameObject& Child(GameObject& parent, const std::string& n) {
        return engine::CreateUIObject(n, &parent).gameObject();
    }
    // Also records the group in `groups`; the order of the calls becomes the order of the ANDed
    // terms.
    GameObject& Group(GameObject& screen, const std::string& n) {
        GameObject& g = Child(screen, n);
        groups.push_back(&g.AddComponent<FilterGroup>());
        return g;
    }
    // The group must come from Group(), because its FilterGroup is used without a check.
    template <class F>
    F& Member(GameObject& group, const std::string& n, const std::string& format) {
        auto& filter = Child(group, n).AddComponent<F>();
        filter.queryFormat = format;
        group.GetComponent<FilterGroup>()->subFilters.push_back(&filter);
        return filter;
    }
    // The toggle goes on the object before the filter. The filter is not handed it here, yet the
    // tests reach it as the filter's myToggle.
    template <class F = FilterToggle>
    F& ToggleFilter(GameObject& group, const std::string& n, const std::string& format) {
        GameObject& object = Child(group, n);
        object.AddComponent<engine::Toggle>();
        auto& filter = object.AddComponent<F>();
        filter.queryFormat = format;
        group.GetComponent<FilterGroup>()->subFilters.push_back(&filter);
        return filter;
    }
    // Returns the input field and not the filter, because the tests type into it and read the
    // result through the manager.
    engine::InputField& Field(GameObject& group, const std::string& n, const std::string& format) {
        GameObject& object = Child(group, n);
        auto& field = object.AddComponent<engine::InputField>();
        auto& filter = object.AddComponent<FilterName>();
        filter.queryFormat = format;
        group.GetComponent<FilterGroup>()->subFilters.push_back(&filter);
        return field;
    }
    // Both anchors share one x, which pins the handle at that fraction of the parent's width: 0 is
    // the left end and 1 the right.
    engine::RectTransform& Handle(GameObject& parent, const std::string& n, float at) {
        auto& rect = engine::CreateUIObject(n, &parent);
        rect.SetAnchorMin({at, 0});
        rect.SetAnchorMax({at, 1});
        return rect;
    }

    // Points into the object held by the settings instance, so it is usable only while that
    // instance is installed.
    content::LocalizationSettings* language = nullptr;
    FilterManager* manager = nullptr;
    std::vector<FilterGroup*> groups;
    FilterButton* promo = nullptr;
    FilterToggle* basic = nullptr;
    FilterToggle* stage1 = nullptr;
    FilterToggle* energy = nullptr;
    engine::InputField* name = nullptr;
    engine::InputField* number = nullptr;
    engine::InputField* choiceField = nullptr;
    // Index 0 searches the card name and index 1 the evolution line; both belong to one toggle
    // group.
    std::vector<engine::Toggle*> choices;
    RangedSlider* slider = nullptr;
    FilterExcludeUncheckedToggle* exclude = nullptr;
};

// The exclude toggle ends its term with these four conditions whichever monitored filters are on,
// even when there is nothing left to negate.
constexpr const char* kTrainers =
    "[EN Format] NOT LIKE '%I%' AND [EN Format] NOT LIKE '%S%' AND [EN Format] NOT LIKE '%T%' AND "
    "[EN Format] NOT LIKE '%A%'";

// All cases run on one fixture, so every control a case touches has to be put back by the reset at
// the end of the loop. Among the typed texts, "100%*[x]" shows the escaping: %, * and [ each get
// brackets of their own, while the closing ] stays as it is, giving 100[%][*][[]x].
TEST_F(FilterQueryTest, FilterStatesGiveTheirExpressionText) {
    struct Case {
        const char* what;
        std::function<void(FilterQueryTest&)> set;
        std::string expected;
    };
    auto on = [](FilterToggle* t) { t->myToggle->SetIsOn(true); };
    const std::vector<Case> cases = {
        {"nothing restricts", [](auto&) {}, ""},
        {"one toggle", [&](auto&) { on(basic); }, "([EN Format] LIKE '%0%')"},
        {"a group ORs its members and groups AND",
         [&](auto&) {
             // Basic and Stage1 sit in one group and are joined by OR; the name is in another
             // group and is joined to them by AND.
             on(basic);
             on(stage1);
             name->SetText("Ar");
         },
         "([EN Format] LIKE '%0%' OR [EN Format] LIKE '%1%') AND ([EN Card Name] LIKE '%Ar%')"},
        {"the name column follows the language",
         [&](auto&) {
             // The language code is lower case, but the column prefix comes out in upper case.
             language->currentLanguage = "ptbr";
             name->SetText("Ar");
         },
         "([PTBR Card Name] LIKE '%Ar%')"},
        {"wildcards and brackets typed into a pattern match themselves",
         [&](auto&) { name->SetText("100%*[x]"); }, "([EN Card Name] LIKE '%100[%][*][[]x]%')"},
        {"a quote is doubled", [&](auto&) { name->SetText("'"); }, "([EN Card Name] LIKE '%''%')"},
        {"outside a pattern the text is only quoted", [&](auto&) { number->SetText("12%'"); },
         "([EN Card #] = '12%''')"},
        {"a range is written with a point whatever the locale",
         [&](auto&) {
             // German uses a decimal comma, and 2,5 would not be a number in the expression. The
             // handles at 0.25 and 0.75 of the range 0 to 10 give 2.5 and 7.5.
             std::setlocale(LC_ALL, "de_DE.UTF-8");
             slider->UpdateMinHandle(0.25f);
             slider->UpdateMaxHandle(0.75f);
         },
         "([Rarity Sort] >= 2.5 AND [Rarity Sort] <= 7.5)"},
        {"the exclude toggle negates each monitored filter that is off",
         [&](auto&) { exclude->myToggle->SetIsOn(true); },
         std::string("(([EN Format] NOT LIKE '%0%') AND ([EN Format] NOT LIKE '%R%' AND [EN Format] NOT LIKE "
                     "'%N%') AND ") +
             kTrainers + ")"},
        {"a monitored filter that is on is left alone",
         [&](auto&) {
             // Basic gives its own term first, from the Stages group. The exclude term then
             // negates just Energy, whose OR turns into an AND of two NOT LIKEs.
             on(basic);
             exclude->myToggle->SetIsOn(true);
         },
         std::string("([EN Format] LIKE '%0%') AND (([EN Format] NOT LIKE '%R%' AND [EN Format] NOT LIKE "
                     "'%N%') AND ") +
             kTrainers + ")"},
        {"with every monitored filter on only the trainer terms remain",
         [&](auto&) {
             on(basic);
             on(energy);
             exclude->myToggle->SetIsOn(true);
         },
         std::string(
             "([EN Format] LIKE '%0%') AND ([EN Format] LIKE '%R%' OR [EN Format] LIKE '%N%') AND (") +
             kTrainers + ")"},
        {"the choice field takes the chosen toggle's format",
         [&](auto&) {
             // This format has no leading wildcard, so the text must match from the start of the
             // value.
             choices[1]->SetIsOn(true);
             choiceField->SetText("Ar");
         },
         "([baseEvolution] LIKE 'Ar%')"},
        {"the franchise word gets its accent",
         [&](auto&) {
             // The rest of the text is put in lower case along with the word: "Ar" becomes "ar"
             // here, though it keeps its case when typed alone. The two escaped bytes are the
             // UTF-8 form of an accented i.
             choices[0]->SetIsOn(true);
             choiceField->SetText("QUIMBEL Ar");
         },
         "([EN Card Name] LIKE '%qu\xC3\xADmbel ar%')"},
    };
    for (const Case& c : cases) {
        c.set(*this);
        // An EXPECT, so the reset below still runs after a mismatch and the later cases start from
        // a clean state.
        EXPECT_EQ(manager->BuildFullQuery(), c.expected) << c.what;
        // Back to nothing.
        std::setlocale(LC_ALL, "C");
        language->currentLanguage = "en";
        // The cast gives the list a single element type, as the exclude toggle is of a derived
        // class. The promo button is absent because no case clicks it.
        for (auto* t : {basic, stage1, energy, static_cast<FilterToggle*>(exclude)})
            t->myToggle->SetIsOn(false);
        for (auto* f : {name, number, choiceField}) f->SetText("");
        // Brings both handles back to the full range of 0 to 10, which counts as no restriction.
        slider->Reset();
    }
}

TEST_F(FilterQueryTest, AOneShotButtonCountsInOneBuildAndLeavesNoDanglingAnd) {
    basic->myToggle->SetIsOn(true);
    // The click arms the button for one build. The first query therefore starts with the promo
    // term, and the second has neither the term nor an AND left in front of the remaining one.
    promo->WasSelected();
    EXPECT_EQ(manager->BuildFullQuery(), "([EN Format] LIKE '%O%') AND ([EN Format] LIKE '%0%')");
    EXPECT_EQ(manager->BuildFullQuery(), "([EN Format] LIKE '%0%')");
    // Read directly, it is active exactly once after each click.
    promo->WasSelected();
    // Asking is what uses up the click, so these two identical calls give different answers and
    // their order matters.
    EXPECT_TRUE(promo->IsFilterActive());
    EXPECT_FALSE(promo->IsFilterActive());
}

TEST_F(FilterQueryTest, ARangeMovedAndMovedBackIsInactiveAndOneStepIsActive) {
    auto* filter = slider->GetComponent<FilterRangeSlider>();
    EXPECT_FALSE(filter->IsFilterActive());
    // 0.05 of the range is 0.5, exactly one step, the smallest move that changes the value.
    slider->UpdateMinHandle(0.05f);
    EXPECT_TRUE(filter->IsFilterActive());
    EXPECT_EQ(filter->GetQuery(), "[Rarity Sort] >= 0.5 AND [Rarity Sort] <= 10");
    // Back at the lower limit the filter is inactive again: the values decide, not whether the
    // handle was ever moved.
    slider->UpdateMinHandle(0);
    EXPECT_FALSE(filter->IsFilterActive());
}

TEST_F(FilterQueryTest, AChoiceFieldWithNoToggleOnRestrictsNothing) {
    engine::ToggleGroup* group = choices[0]->group();
    // The group has to allow this, as a toggle group otherwise keeps one of its toggles on.
    group->SetAllowSwitchOff(true);
    group->SetAllTogglesOff();
    // There is text but no chosen format to put it in, so no term may appear until a toggle is
    // switched on below.
    choiceField->SetText("Ar");
    EXPECT_EQ(manager->BuildFullQuery(), "");
    choices[0]->SetIsOn(true);
    EXPECT_EQ(manager->BuildFullQuery(), "([EN Card Name] LIKE '%Ar%')");
}

}  // namespace
