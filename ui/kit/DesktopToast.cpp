// SPDX-License-Identifier: MIT
#include "ui/kit/DesktopToast.h"

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObjects.h"

namespace {
// Above every screen and dialog of the app.
constexpr int kSortingOrder = 30000;
}  // namespace

// Shows short messages through one toast object, which Show makes when needed and reuses through
// current_. Make builds a canvas that outlives scene changes, with a band and a label in it. Show
// sets the text and restarts HideLater, which switches the object off and does not destroy it.
DesktopToast& DesktopToast::Make() {
    engine::RectTransform& root = engine::CreateUIObject("Toast");
    engine::DontDestroyOnLoad(root.gameObject());
    auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    auto& toast = root.gameObject().AddComponent<DesktopToast>();

    engine::RectTransform& band = engine::CreateUIObject("ToastBand", &root.gameObject());
    // Both anchors share one height, so the band spans 80% of the width while its height is the
    // 120 set below.
    band.SetAnchorMin({0.1f, 0.06f});
    band.SetAnchorMax({0.9f, 0.06f});
    band.SetPivot({0.5f, 0});
    band.SetSizeDelta({0, 120});
    auto& background = band.gameObject().AddComponent<engine::Image>();
    background.SetColor({0.1f, 0.1f, 0.1f, 0.85f});
    // A toast never takes a tap meant for the screen below it.
    background.SetRaycastTarget(false);

    engine::RectTransform& label = engine::CreateUIObject("ToastText", &band.gameObject());
    label.SetAnchorMin({0, 0});
    label.SetAnchorMax({1, 1});
    // Stretched over the band, less 40 units of width: 20 on each side.
    label.SetSizeDelta({-40, 0});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetFontSize(36);
    text.SetColor(engine::Color::white());
    text.SetRaycastTarget(false);
    toast.text_ = &text;
    return toast;
}

void DesktopToast::Show(const std::string& message) {
    DesktopToast* toast = current_.get();
    // An object already marked for destruction can still be referenced, so it is replaced too.
    if (!toast || toast->IsPendingDestroy()) {
        toast = &Make();
        current_ = toast;
    }
    // Routines stop with a disabled object, so it is switched on before the countdown starts.
    toast->gameObject().SetActive(true);
    if (toast->text_) toast->text_->SetText(message);
    // Otherwise a message shown 1.5 seconds after another would vanish with the old countdown,
    // after half a second.
    if (toast->hide_) toast->StopRoutine(toast->hide_);
    toast->hide_ = toast->StartRoutine(toast->HideLater());
}

const std::string& DesktopToast::message() const {
    // Static, because a reference to it is returned.
    static const std::string none;
    return text_ ? text_->text() : none;
}

engine::Routine DesktopToast::HideLater() {
    // Unscaled, so that a paused game does not keep the message up.
    co_await engine::SecondsRealtime{kShownSeconds};
    hide_ = {};
    gameObject().SetActive(false);
}
