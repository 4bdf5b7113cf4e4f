// SPDX-License-Identifier: MIT
#include "ui/scan/ScanTipsManager.h"

#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/SFXManager.h"

namespace {

// Runs a paged tips dialog around tipIdx, which picks the texts, the lit dot and the pictures on
// the drag handler's canvases. Awake caches the texts and wires the button; OnEnable then creates
// the dots, pauses the scanner and draws the current page. A press on Next goes to the drag
// handler, while AdvanceSequence moves the index and starts the fades. UpdateTipDisplay places the
// pictures and, on the last page, makes the button close the dialog.
content::LocTMP* LabelOf(engine::Button& button) {
    return button.GetComponentInChildren<content::LocTMP>(true);
}

}  // namespace

// Turns a zero-based index into the one-based number that ends the text ids: with 4 tips, 0 gives
// 1 and 4 wraps to 1. A negative index is mirrored, not wrapped, so -1 gives 2. A count of zero
// gives 1 without reaching the modulo.
int ScanTipsManager::TipNumber(int index, int count) {
    return count > 0 ? std::abs(index % count) + 1 : 1;
}

void ScanTipsManager::Awake() {
    mainText_ = mainTxtObj ? mainTxtObj->GetComponent<engine::Text>() : nullptr;
    bodyText_ = bodyTxtObj ? bodyTxtObj->GetComponent<engine::Text>() : nullptr;
    if (mainText_) initFontColor = mainText_->color();
    endFontColor = {initFontColor.r, initFontColor.g, initFontColor.b, 0};
    dotOffCol = {0, 0, 0, 0.4f};
    if (m_button) {
        engine::Ref<ScanTipsManager> self(this);
        m_button->onClick.AddListener([self] {
            if (self) self->NextButton();
        });
        if (auto* label = LabelOf(*m_button)) label->SetTextByID("ui_next");
    }
}

void ScanTipsManager::OnEnable() {
    pageDots.clear();
    if (dotLayout) {
        for (int i = 0; i < NumTips(); ++i) {
            engine::GameObject* dot = engine::Instantiate(dotObj, dotLayout.get());
            if (!dot) break;
            dot->SetName("TipDot" + std::to_string(i + 1));
            dot->SetActive(true);
            auto* image = dot->GetComponent<engine::Image>();
            if (image) image->SetColor(dotOffCol);
            // A null image is stored too, so pageDots[i] still belongs to tip i.
            pageDots.emplace_back(image);
        }
    }
    if (imgDetect)
        imgDetect->SetScannerPause(true);
    else
        engine::Debug::LogError("ScanTipsManager: no scan pipeline to pause");
    // The texts go in first because UpdateTipDisplay rebuilds the body's layout at once and has to
    // measure the new text.
    ShowTipTexts();
    UpdateTipDisplay();
}

void ScanTipsManager::NextButton() {
    if (draghandler) draghandler->ScrollButtonPress(-1);
}

// A step past either end is undone: with 4 tips, 3 + 1 gives 4, so the drag handler returns to its
// default and the index goes back to 3. A valid step starts the fades but leaves pictures and
// canvases to UpdateTipDisplay.
void ScanTipsManager::AdvanceSequence(int direction) {
    tipIdx += direction;
    engine::Debug::Log("tipIndex = " + std::to_string(tipIdx));
    if (tipIdx < 0 || tipIdx > NumTips() - 1) {
        if (draghandler) draghandler->ReturnToDefault();
        tipIdx -= direction;
        return;
    }
    if (auto* sfx = SFXManager::instance()) sfx->Play(_advanceTipsSFX);
    StartRoutine(TextChange());
    StartRoutine(DotChange(tipIdx - direction));
}

void ScanTipsManager::UpdateTipDisplay() {
    if (bodyText_)
        if (auto* rect = bodyText_->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    const int n = NumTips();
    // Without pages the only way on is out.
    if (n == 0) {
        ShowOkButton();
        // Leaving here also keeps place from taking an index modulo zero.
        return;
    }
    if (tipIdx < 0 || tipIdx > n - 1) return;
    engine::Debug::Log("Tip Index updating with " + std::to_string(tipIdx));
    if (tipIdx < static_cast<int>(pageDots.size()) && pageDots[tipIdx])
        pageDots[tipIdx]->SetColor(engine::Color::white());
    if (draghandler && draghandler->scrollCanvases.size() >= 2) {
        // Canvas 0 holds the previous page and canvas 1 the next; each is hidden at the end where
        // it has no neighbour.
        if (auto& previous = draghandler->scrollCanvases[0]) previous->gameObject().SetActive(tipIdx != 0);
        if (auto& next = draghandler->scrollCanvases[1]) next->gameObject().SetActive(tipIdx != n - 1);
    }
    // A picture no canvas takes stays hidden, rather than showing through the current page.
    for (const auto& picture : tipDiagrams)
        if (picture) picture->SetActive(false);
    auto place = [&](int index, engine::GameObject* canvas) {
        const auto& picture = tipDiagrams[static_cast<std::size_t>(std::abs(index % n))];
        if (!picture || !canvas) return;
        picture->SetParent(canvas, false);
        picture->SetActive(true);
        if (auto* rect = picture->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    };
    if (draghandler) {
        place(tipIdx, draghandler->mainCanvas ? &draghandler->mainCanvas->gameObject() : nullptr);
        if (draghandler->scrollCanvases.size() >= 2) {
            // Order matters, since a picture has one parent and the last placement wins. With 4
            // tips at index 0, -1 mirrors to picture 1, which lands on the hidden previous canvas
            // until the call for index 1 moves it to the next one.
            place(tipIdx - 1,
                  draghandler->scrollCanvases[0] ? &draghandler->scrollCanvases[0]->gameObject() : nullptr);
            place(tipIdx + 1,
                  draghandler->scrollCanvases[1] ? &draghandler->scrollCanvases[1]->gameObject() : nullptr);
        }
    }
    if (tipIdx == n - 1) ShowOkButton();
}

void ScanTipsManager::ShowOkButton() {
    if (!m_button) return;
    // The NextButton listener has to go, or a click would scroll as well as close. Clearing also
    // leaves a single listener when this runs again.
    m_button->onClick.RemoveAllListeners();
    engine::Ref<ScanTipsManager> self(this);
    m_button->onClick.AddListener([self] {
        if (self) self->CloseDialog();
    });
    if (auto* label = LabelOf(*m_button)) label->SetTextByID("ui_ok");
    m_button->gameObject().SetName(kOkButtonName);
}

void ScanTipsManager::CloseDialog() {
    if (closeDialogBool) closeDialogBool->SetBool(false);
}

void ScanTipsManager::SetTextColour(engine::Color colour) {
    if (mainText_) mainText_->SetColor(colour);
    if (bodyText_) bodyText_->SetColor(colour);
}

void ScanTipsManager::ShowTipTexts() {
    const std::string number = std::to_string(TipNumber(tipIdx, NumTips()));
    if (mainTxtObj) mainTxtObj->SetTextByID(kTitlePrefix + number);
    if (bodyTxtObj) bodyTxtObj->SetTextByID(kTextPrefix + number);
}

// Fades both texts out, swaps them while they are fully transparent, then fades them in, each half
// lasting duration. A quarter into the first half, alpha is at 75% of its start. The loops end
// before the ratio 1 is drawn, so the exact colour is set after each.
engine::Routine ScanTipsManager::TextChange() {
    for (float f = 0; f < duration; f += engine::Time::smoothDeltaTime()) {
        SetTextColour(engine::Color::Lerp(initFontColor, endFontColor, f / duration));
        co_await engine::NextFrame{};
    }
    SetTextColour(endFontColor);
    ShowTipTexts();
    for (float f = 0; f < duration; f += engine::Time::smoothDeltaTime()) {
        SetTextColour(engine::Color::Lerp(endFontColor, initFontColor, f / duration));
        co_await engine::NextFrame{};
    }
    SetTextColour(initFontColor);
}

// Lasts twice duration to match the two halves of TextChange. previousIdx stays fixed, while
// tipIdx is read afresh each frame. The lookup checks its range because pageDots can hold fewer
// entries than there are tips.
engine::Routine ScanTipsManager::DotChange(int previousIdx) {
    auto dot = [this](int index) -> engine::Image* {
        return index >= 0 && index < static_cast<int>(pageDots.size()) ? pageDots[index].get() : nullptr;
    };
    const float length = 2 * duration;
    for (float f = 0; f < length; f += engine::Time::smoothDeltaTime()) {
        if (auto* current = dot(tipIdx))
            current->SetColor(engine::Color::Lerp(dotOffCol, engine::Color::white(), f / length));
        if (auto* previous = dot(previousIdx))
            previous->SetColor(engine::Color::Lerp(engine::Color::white(), dotOffCol, f / length));
        co_await engine::NextFrame{};
    }
    if (auto* current = dot(tipIdx)) current->SetColor(engine::Color::white());
    if (auto* previous = dot(previousIdx)) previous->SetColor(dotOffCol);
}
