// SPDX-License-Identifier: MIT
#include "ui/kit/PlinderNativeAPI.h"

#include <cmath>
#include <sstream>

#include "engine/device/Toast.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/object/World.h"
#include "ui/kit/DesktopToast.h"

// Hands out one bridge object and answers platform requests through the API it owns. Instance
// returns the live bridge or creates one; that object's Awake registers it, builds the desktop API
// and routes the engine's toasts to DesktopToast. Safe area requests start from the window's own
// area and, if the bridge asks for a fixed aspect ratio, shift the two vertical edges to fit it.
PlinderNativeAPI* PlinderNativeAPI::Instance() {
    if (PlinderNativeAPI* live = instance.get(); live && !live->IsPendingDestroy()) return live;
    engine::GameObject::Create("TestNativeAPI")->AddComponent<PlinderNativeAPI>();
    // The new component is read back through the reference that its Awake sets, so this depends on
    // Awake running during AddComponent.
    return instance.get();
}

void PlinderNativeAPI::Awake() {
    // A second bridge destroys its whole object and returns before it builds an API or touches the
    // toast presenter, so the first one stays in charge.
    if (PlinderNativeAPI* other = instance.get(); other && other != this && !other->IsPendingDestroy()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    _api = std::make_unique<DesktopAPI>(*this);
    engine::Toast::SetPresenter(&DesktopToast::Show);
}

void PlinderNativeAPI::OnDestroy() {
    // Only the registered bridge shows toasts; a duplicate going away leaves them alone.
    if (instance.get() == this) engine::Toast::SetPresenter({});
}

void PlinderNativeAPI::DesktopAPI::RequestSafeScreenArea(int& top, int& bottom, int& left, int& right) {
    const engine::Rect area = engine::Screen::safeArea();
    top = static_cast<int>(area.yMin());
    bottom = static_cast<int>(area.yMax());
    left = static_cast<int>(area.xMin());
    right = static_cast<int>(area.xMax());
    // The API holds its bridge by reference and that may be gone; the unadjusted area is then the
    // answer, as it is when the ratio is switched off.
    const PlinderNativeAPI* bridge = controller.get();
    if (!bridge || !bridge->doUseDeesiredAspectRatio) return;
    const engine::Vector2 aspect = bridge->desiredAspectRatio;
    const float desired = aspect.x / aspect.y;
    // An empty band or an unusable desired ratio has no narrowed form; the raw area is the sound answer.
    if (bottom - top <= 0 || right - left <= 0 || !std::isfinite(desired) || desired <= 0) return;
    // Width over height, the same way round as the desired ratio, so the two can be compared.
    const float ratio = static_cast<float>(right - left) / static_cast<float>(bottom - top);
    if (ratio == desired) return;
    std::ostringstream line;
    line << ratio << " vs " << desired;
    engine::Debug::Log(line.str());
    // The width stays and the height follows from it, with half of the difference taken from each
    // end. For a full-screen area 900 wide and 2000 high and a desired ratio of 0.5, the height
    // becomes 1800 and pad is 100, so the band runs from 100 to 1900. The cast drops any fraction
    // of a pixel.
    const int pad = static_cast<int>(
        (static_cast<float>(engine::Screen::height()) - static_cast<float>(right - left) / desired) * 0.5f);
    top += pad;
    bottom -= pad;
}

void PlinderNativeAPI::DesktopAPI::Toast(const std::string& message) {
    // The device toast writes the "Toast : " line and shows it.
    engine::Toast::Show(message);
}

std::string PlinderNativeAPI::DesktopAPI::ToString() const {
    return "Desktop API";
}
