// SPDX-License-Identifier: MIT
#include "engine/ui/Canvas.h"

#include "engine/object/GameObject.h"
#include "engine/object/Screen.h"
#include "engine/routine/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIObjects.h"

namespace engine {
namespace {
// Finds where a canvas sits among the canvases above it and keeps a root canvas sized to the
// screen. ParentCanvas starts at the parent object and skips canvases that are not active and
// enabled, so root status and sort order are worked out afresh at each call and can change as
// canvases are switched on or off. While enabled, a canvas holds a frame hook that syncs it and
// then rebuilds pending layouts.
Canvas* ParentCanvas(const Canvas& canvas) {
    for (GameObject* o = canvas.gameObject().parent(); o; o = o->parent()) {
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}
}  // namespace

void Canvas::SetScaleFactor(float v) {
    // Zero and below are turned away because SyncToScreen divides by the factor.
    if (v <= 0 || v == scaleFactor_) return;
    scaleFactor_ = v;
    SyncToScreen();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::renderOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c->sortingOrder_;
}

RectTransform& Canvas::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

void Canvas::SyncToScreen() {
    if (!isRootCanvas()) return;
    RectTransform& rect = rectTransform();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rect.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // The size is in canvas units, which the local scale turns back into pixels: a 1920 pixel
    // width at factor 2 gives 960.
    rect.SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
    rect.SetAnchoredPosition({w / 2, h / 2});
}

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
}

void Canvas::OnEnable() {
    SyncToScreen();
    Runtime* runtime = Runtime::Current();
    // A nonzero hookId_ means the hook is already held, so it is not added twice.
    if (!runtime || hookId_) return;
    Ref<Canvas> self(this);
    hookId_ = runtime->AddHook(FramePhase::AfterLateUpdate, [self] {
        if (Canvas* c = self.get()) c->SyncToScreen();
        // Runs after the sync so that layouts are rebuilt against the current screen size.
        LayoutRebuilder::RebuildPending();
    });
}

void Canvas::OnDisable() {
    if (Runtime* runtime = Runtime::Current(); runtime && hookId_) runtime->RemoveHook(hookId_);
    hookId_ = 0;
}

}  // namespace engine
