// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Math.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scanner/ImageDetectionPipeline.h"
#include "ui/widgets/DragToSelect.h"
#include "ui/widgets/SetAnimationBool.h"

// The scan tips dialog: pages of tip pictures with page dots and localised titles and texts, paged by
// swipes or the "next" button, closed by "ok" on the last page. Opening it pauses the scanner.
class ScanTipsManager : public engine::MonoBehaviour {
  public:
    static constexpr const char* kTitlePrefix = "ui_scan_tip_title_";
    static constexpr const char* kTextPrefix = "ui_scan_tip_text_";
    // The button is named for what it does on the last page.
    static constexpr const char* kOkButtonName = "TipsOk";

    std::vector<engine::Ref<engine::GameObject>> tipDiagrams;
    engine::Template dotObj;
    engine::Ref<engine::GameObject> dotLayout;
    engine::Ref<DragToSelect> draghandler;
    engine::Ref<SetAnimationBool> closeDialogBool;
    engine::Ref<content::LocTMP> mainTxtObj;
    engine::Ref<content::LocTMP> bodyTxtObj;
    engine::Ref<engine::Button> m_button;
    engine::Ref<scanner::ImageDetectionPipeline> imgDetect;
    int tipIdx = 0;
    std::vector<engine::Ref<engine::Image>> pageDots;
    float duration = 0.25f;
    engine::Color dotOffCol{0, 0, 0, 0.4f};
    engine::Color initFontColor = engine::Color::white();
    engine::Color endFontColor = engine::Color::clear();
    engine::AudioSource::Clip _advanceTipsSFX;

    int NumTips() const { return static_cast<int>(tipDiagrams.size()); }
    void NextButton();
    void AdvanceSequence(int direction);
    void UpdateTipDisplay();
    void CloseDialog();
    // The page number the keys of a tip index end in: 1 to n.
    static int TipNumber(int index, int count);

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine TextChange();
    engine::Routine DotChange(int previousIdx);
    void SetTextColour(engine::Color colour);
    void ShowOkButton();
    void ShowTipTexts();
    engine::Text* mainText_ = nullptr;
    engine::Text* bodyText_ = nullptr;
};
