// SPDX-License-Identifier: MIT
#include "ui/shell/ConsentPopupView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/LoadLocFromLargeFile.h"
#include "ui/widgets/ButtonPress.h"
#include "ui/widgets/WidgetsTemplates.h"

namespace ui::shell {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::Box;
using kit::Space;
using kit::TextStyle;

// Builds the consent popup's whole object tree and wires its buttons to the ConsentPopup component
// on the root. The background, both pages, the legal texts and the close button start inactive,
// and the component later switches them through the references filled in at the end. The pass that
// turns on the start-up text fallback has to follow the building of all labels, since it reaches
// only those that exist by then.
constexpr Vector2 kPageSize{Space(60), Space(75)};
// With columns at 14 steps either side of the centre, a button 26 wide covers 1 to 27, which
// leaves a gap of 2 between the pair and stays inside the page's half width of 30.
constexpr Vector2 kButtonSize{Space(26), Space(8)};
// The two columns and two rows of buttons at the foot of a page.
constexpr float kColumn = Space(14);
constexpr float kUpperRow = -Space(15);
// Buttons are 8 high, so the upper row covers -19 to -11 and this one -30 to -22, above the page's
// lower edge at -37.5.
constexpr float kLowerRow = -Space(26);

// Returns the button without a listener; the caller attaches the action. The offset is measured
// from the parent's centre.
engine::Button& TextButton(const std::string& name, GameObject& parent, Vector2 offset,
                           const std::string& resourceID) {
    engine::RectTransform& rect = Box(name, &parent, {0.5f, 0.5f}, kButtonSize, offset);
    kit::Fill(rect.gameObject(), kit::kInk);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    rect.gameObject().AddComponent<ButtonPress>();
    kit::LocLabel(kit::Stretched("Label", &rect.gameObject()).gameObject(), TextStyle::Body, kit::kPaper,
                  resourceID);
    return button;
}

// Makes one legal text page, inactive until the popup opens it. The two pages differ only in name
// and in the privacy flag, which is handed to the loader.
GameObject& LegalPage(const std::string& name, GameObject& parent, bool privacy) {
    GameObject& page = Box(name, &parent, {0.5f, 0.5f}, {Space(60), Space(94)}, {0, Space(4)}).gameObject();
    kit::Fill(page, kit::kPaper);
    GameObject& list = Box("Text", &page, {0.5f, 0.5f}, {Space(56), Space(90)}).gameObject();
    list.AddComponent<engine::RecyclingListView>();
    auto& viewer = list.AddComponent<LoadLocFromLargeFile>();
    // Set while building, along with the cell template and the sample text, so that the loader has
    // its inputs before the page is first shown.
    viewer.privacy = privacy;
    viewer.textCellPrefab = engine::Template{widgets::kTextCellTemplate};
    // Measures each block at the cells' width and font; never seen.
    GameObject& sample = Box("SampleText", &page, {0.5f, 0.5f}, widgets::kTextCellSize).gameObject();
    auto& text = sample.AddComponent<engine::Text>();
    text.SetFontSize(kit::FontSize(widgets::kTextCellStyle));
    // Hidden by a clear colour while its object stays active within the page.
    text.SetColor(engine::Color::clear());
    viewer.sampleTextSize = &text;
    page.SetActive(false);
    return page;
}

}  // namespace

ConsentPopup& BuildConsentPopup(GameObject& root) {
    kit::MakeCanvas(root, 20);
    auto& popup = root.AddComponent<ConsentPopup>();
    // The listeners hold this reference rather than a plain one, so a press after the popup has
    // gone does nothing.
    engine::Ref<ConsentPopup> self(&popup);
    // Takes only actions without parameters, as the member pointer type demands.
    auto bind = [self](engine::Button& button, void (ConsentPopup::*action)()) {
        button.onClick.AddPersistentListener([self, action] {
            if (self) ((*self).*action)();
        });
    };

    GameObject& bg = kit::Stretched("ConsentBackground", &root).gameObject();
    kit::Fill(bg, kit::kDeepScrim);
    bg.SetActive(false);

    GameObject& intro = Box("ConsentIntro", &root, {0.5f, 0.5f}, kPageSize).gameObject();
    kit::Fill(intro, kit::kPaper);
    kit::LocLabel(Box("Title", &intro, {0.5f, 1}, {Space(56), Space(8)}, {0, -Space(6)}).gameObject(),
                  TextStyle::Heading, kit::kInk, "ui_consent_title");
    // Reaches down to -8.5 steps, clear of the upper buttons, whose top edge is at -11.
    kit::LocLabel(Box("Body", &intro, {0.5f, 0.5f}, {Space(56), Space(35)}, {0, Space(9)}).gameObject(),
                  TextStyle::Body, kit::kInk, "ui_consent_intro");
    bind(TextButton("ConsentPrivacy", intro, {-kColumn, kUpperRow}, "ui_consent_privacy"),
         &ConsentPopup::OpenPrivacy);
    bind(TextButton("ConsentTerms", intro, {kColumn, kUpperRow}, "ui_consent_terms"),
         &ConsentPopup::OpenTerms);
    bind(TextButton("ConsentAccept", intro, {-kColumn, kLowerRow}, "ui_consent_accept"),
         &ConsentPopup::Close);
    auto& more = TextButton("ConsentOptions", intro, {kColumn, kLowerRow}, "ui_consent_options");
    // Needs its own listener because the action takes an argument; false records that the options
    // page was reached from the intro, so that Cancel returns there.
    more.onClick.AddPersistentListener([self] {
        if (self) self->OpenConsentPopupOptions(false);
    });
    intro.SetActive(false);

    GameObject& options = Box("ConsentOptionsPage", &root, {0.5f, 0.5f}, kPageSize).gameObject();
    kit::Fill(options, kit::kPaper);
    // Sits 4 steps higher than the intro's body, as this page has no title above it.
    kit::LocLabel(Box("Body", &options, {0.5f, 0.5f}, {Space(56), Space(35)}, {0, Space(13)}).gameObject(),
                  TextStyle::Body, kit::kInk, "ui_consent_options_text");
    bind(TextButton("ConsentOptionsPrivacy", options, {-kColumn, kUpperRow}, "ui_consent_privacy"),
         &ConsentPopup::OpenPrivacy);
    bind(TextButton("ConsentOptionsTerms", options, {kColumn, kUpperRow}, "ui_consent_terms"),
         &ConsentPopup::OpenTerms);
    bind(TextButton("ConsentOptionsAccept", options, {-kColumn, kLowerRow}, "ui_consent_accept"),
         &ConsentPopup::Close);
    bind(TextButton("ConsentCancel", options, {kColumn, kLowerRow}, "ui_consent_cancel"),
         &ConsentPopup::Cancel);
    options.SetActive(false);

    GameObject& privacy = LegalPage("ConsentPrivacyText", root, true);
    GameObject& terms = LegalPage("ConsentTermsText", root, false);
    // A child of the root and not of a legal page, so that one button serves both texts. It covers
    // -57 to -49 steps, below the pages' lower edge at -43.
    auto& close = TextButton("ConsentTextClose", root, {0, -Space(53)}, "ui_consent_close");
    bind(close, &ConsentPopup::ClosePrivacyTerms);
    close.gameObject().SetActive(false);

    // Consent is never asked with blank texts: where the language tables lack a text (their packages
    // damaged on the server while start-up went on), the built-in start-up text stands in.
    for (auto* label : root.GetComponentsInChildren<content::LocTMP>(true))
        label->fallBackToStartUpTexts = true;

    // The popup skips unset references silently, so a page left out here would never open and
    // nothing would report it.
    popup.BG = &bg;
    popup.IntroPage = &intro;
    popup.OptionsPage = &options;
    popup.Privacy = &privacy;
    popup.Terms = &terms;
    popup.CloseBtn = &close.gameObject();
    return popup;
}

}  // namespace ui::shell
