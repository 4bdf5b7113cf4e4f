// SPDX-License-Identifier: MIT
#include "ui/search/CardViewerLink.h"
#include "ui/search/GoalBarLink.h"

namespace {

// One registered implementation of a link, forgotten when its component goes.
template <class Link>
struct Registration {
    engine::Ref<engine::Component> owner;
    Link* link = nullptr;

    // The owner is tested on each call, so the plain link pointer is not handed out once the
    // component is gone, even if Unregister was not called.
    Link* Current() const { return owner ? link : nullptr; }
    void Set(engine::Component& o, Link& l) {
        owner = &o;
        link = &l;
    }
    void Clear(const Link& l) {
        // Only the link now registered can empty the slot: if B registered after A, a late
        // Unregister from A leaves B in place.
        if (link == &l) *this = {};
    }
};

Registration<CardViewerLink>& Viewer() {
    // Built on the first call, so registering does not depend on the order in which other static
    // objects are set up.
    static Registration<CardViewerLink> registration;
    return registration;
}

Registration<GoalBarLink>& GoalBar() {
    static Registration<GoalBarLink> registration;
    return registration;
}

}  // namespace

CardViewerLink* CardViewerLink::Current() {
    return Viewer().Current();
}
void CardViewerLink::Register(engine::Component& owner, CardViewerLink& link) {
    Viewer().Set(owner, link);
}
void CardViewerLink::Unregister(const CardViewerLink& link) {
    Viewer().Clear(link);
}

GoalBarLink* GoalBarLink::Current() {
    return GoalBar().Current();
}
void GoalBarLink::Register(engine::Component& owner, GoalBarLink& link) {
    GoalBar().Set(owner, link);
}
void GoalBarLink::Unregister(const GoalBarLink& link) {
    GoalBar().Clear(link);
}
