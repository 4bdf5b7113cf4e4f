// SPDX-License-Identifier: MIT
#include "engine/object/World.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {
// Runs the scenes and the life cycle of their components: building, waking, starting, frame
// callbacks and deferred destruction. Awaken calls Awake and OnEnable and queues Start; RunStarts
// empties that queue, and only started components take part in the update passes. Destroy just
// marks and queues, and FlushDestroyed does the teardown later. Flags on the component keep
// callbacks from repeating, while the queues hold Refs or life tokens so that entries whose object
// is gone are skipped. While awakes are suspended, wake-ups collect in deferredWakes_.
World* g_current = nullptr;

// Destroy marks only the object it is given, so a descendant has to look up its ancestors to learn
// that it is going too.
bool PendingInHierarchy(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->IsPendingDestroy()) return true;
    }
    return false;
}
}  // namespace

World::World() : dontDestroy_(std::make_unique<Scene>("DontDestroyOnLoad")), previous_(g_current) {
    dontDestroy_->handle_ = -1;
    dontDestroy_->loaded_ = true;
    g_current = this;
}

World::~World() {
    // Whatever is left goes without callbacks; the runtime calls DestroyAll first when it shuts down.
    retired_.clear();
    scenes_.clear();
    dontDestroy_.reset();
    // Hands back to the World that was current before this one, so nested Worlds should end in
    // reverse order.
    if (g_current == this) g_current = previous_;
}

World* World::Current() {
    return g_current;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templateBuilders_[name] = std::move(builder);
}

bool World::HasTemplate(const std::string& name) const {
    return templateBuilders_.count(name) > 0;
}

// An exception is logged and stops here, so one failing component doesn't keep the others from
// their callbacks. The flags for Awake, OnEnable and Start are set before the call, so a callback
// that throws isn't tried again.
template <class F>
void World::Invoke(Component& c, F&& call) {
    try {
        call(c);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("unknown exception in a callback of '" + c.name() + "'");
    }
}

// ---- scenes ----

std::shared_ptr<AsyncOperation> World::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!sceneBuilders_.count(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        op->Fail("unknown scene " + name);
        return op;
    }
    // Only queued, so the scenes stay as they are until RunSceneOperations, even when this is
    // called from a callback.
    sceneOperations_.push_back({SceneOperation::Kind::Load, name, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadScene(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // Whether the scene is loaded is checked when the operation runs, so an unload can follow a
    // load queued just before it. The mode isn't read for an unload.
    sceneOperations_.push_back({SceneOperation::Kind::Unload, name, LoadSceneMode::Additive, op});
    return op;
}

Scene* World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    // Builds during the call; in Single mode the caller's own object may be gone when this
    // returns.
    return BuildScene(name, mode);
}

void World::RunSceneOperations() {
    // The queue is taken out first, so operations requested by callbacks during this run wait for
    // the next one.
    auto operations = std::move(sceneOperations_);
    sceneOperations_.clear();
    for (auto& op : operations) {
        if (op.kind == SceneOperation::Kind::Load) {
            if (BuildScene(op.name, op.mode)) {
                op.operation->Complete();
            } else {
                op.operation->Fail("scene " + op.name + " failed to load");
            }
        } else if (Scene* scene = GetSceneByName(op.name)) {
            UnloadNow(scene);
            op.operation->Complete();
        } else {
            op.operation->Fail("scene " + op.name + " is not loaded");
        }
    }
}

Scene* World::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // The DontDestroyOnLoad scene isn't in scenes_, so its objects survive a Single load.
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    scene->handle_ = nextSceneHandle_++;
    // An additive scene becomes active only when no other scene is.
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    {
        BuildScope scope(*this);
        // Saved and put back, because a builder may itself load another scene.
        Scene* outer = building_;
        // From here, objects the builder creates without a parent land in this scene.
        building_ = scene;
        try {
            it->second(*scene);
        } catch (...) {
            // An exception ends the builder but not the load; the scene stays with what was made
            // so far.
            Debug::LogException(std::current_exception());
        }
        building_ = outer;
    }
    scene->loaded_ = true;
    // Inside an outer build the wake-ups stay in deferredWakes_ until that build is done.
    if (!awakeSuspended()) {
        // Uses an index and reads the size again, because Awake may add roots.
        for (size_t i = 0; i < scene->roots_.size(); ++i) {
            GameObject* root = scene->roots_[i].get();
            if (root->activeSelf() && !root->IsPendingDestroy()) Awaken(*root);
        }
        // Wakes objects noted during the build that aren't under this scene's roots, such as one
        // that was given a component elsewhere.
        WakeDeferred();
    }
    return scene;
}

void World::UnloadNow(Scene* scene) {
    scene->unloading_ = true;
    while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
    // Looked up only after the roots are gone, since their callbacks may have changed scenes_.
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    // The oldest remaining scene takes over as the active one.
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* World::activeScene() const {
    return active_;
}

void World::SetActiveScene(Scene* scene) {
    if (scene) active_ = scene;
}

// With several scenes of the same name, the one loaded first is returned.
Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    // Listed last, and only when it holds objects, so searches reach the ordinary scenes first.
    if (!dontDestroy_->roots_.empty()) out.push_back(dontDestroy_.get());
    return out;
}

// Prefers the scene being built, then the active one, and otherwise makes one on the spot.
Scene* World::constructionScene() const {
    if (building_) return building_;
    if (active_) return active_;
    // Objects made before any scene loaded need a home, as in the phone engine's untitled scene.
    auto* self = const_cast<World*>(this);
    self->scenes_.push_back(std::make_unique<Scene>("Untitled"));
    self->active_ = self->scenes_.back().get();
    self->active_->handle_ = self->nextSceneHandle_++;
    self->active_->loaded_ = true;
    return self->active_;
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene_ == dontDestroy_.get()) return;
    if (root != &object)
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects; keeping its root");
    auto* from = root->SiblingList();
    if (!from) return;
    auto it = std::find_if(from->begin(), from->end(), [root](const auto& p) { return p.get() == root; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->erase(it);
    dontDestroy_->roots_.push_back(std::move(owned));
    // The whole subtree has to name the new scene, as moves and lookups go through scene_.
    root->SetSceneRecursive(dontDestroy_.get());
}

// ---- templates ----

GameObject* World::Instantiate(const std::string& templateName, GameObject* parent) {
    auto it = templateBuilders_.find(templateName);
    if (it == templateBuilders_.end()) {
        Debug::LogError("The object template '" + templateName + "' is not registered");
        return nullptr;
    }
    GameObject* root = nullptr;
    try {
        BuildScope scope(*this);
        // Create puts the root into the tree at once, so a builder that throws leaves an owned
        // object behind that has to be destroyed.
        root = GameObject::Create(templateName, parent);
        it->second(*root);
    } catch (...) {
        // The caller hears of the failure; the half-built tree goes and never wakes.
        Destroy(root);
        // The builder may have queued wakes for other objects; those still run, while the pending
        // check in WakeDeferred passes over the failed tree.
        if (!awakeSuspended()) WakeDeferred();
        throw;
    }
    if (!awakeSuspended()) {
        // Under an inactive parent the new tree stays asleep until it is activated.
        if (root->activeInHierarchy()) Awaken(*root);
        WakeDeferred();
    }
    return root;
}

GameObject* World::Instantiate(const Template& tmpl, GameObject* parent) {
    if (tmpl.empty()) {
        Debug::LogError("Instantiate of an empty object template");
        return nullptr;
    }
    return Instantiate(tmpl.name, parent);
}

std::vector<GameObject*> World::AllGameObjects() const {
    std::vector<GameObject*> out;
    for (Scene* s : scenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            // Inactive objects are included, but Walk still leaves out those pending destroy.
            root->Walk(true, [&](const GameObject& o) {
                out.push_back(const_cast<GameObject*>(&o));
                return true;
            });
        }
    }
    return out;
}

// ---- lifecycle ----

void World::OnComponentAdded(Component& c) {
    if (awakeSuspended()) {
        // The object is noted instead of the component, since Awaken goes through its components
        // in order.
        deferredWakes_.emplace_back(&c.gameObject());
        return;
    }
    // On an inactive object the component stays asleep until the object is activated.
    if (!c.gameObject().activeInHierarchy()) return;
    // Set before the call, so that Awake leading back into Awaken can't run it twice.
    c.awoken_ = true;
    Invoke(c, [](Component& x) { x.Awake(); });
    // Checked after Awake, which may have disabled the component, switched the object off, or
    // already caused OnEnable.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy()) {
        c.enableCalled_ = true;
        Invoke(c, [](Component& x) { x.OnEnable(); });
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void World::Awaken(GameObject& object) {
    // Callbacks may add components and move the list's storage, so the loop goes by index and
    // reads the size anew.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->IsPendingDestroy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Invoke(*c, [](Component& x) { x.Awake(); });
            // Awake switched the object off, so the remaining components and children wait. The
            // flags let a later activation pick up where this one stopped.
            if (!object.activeInHierarchy()) return;
        }
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            Invoke(*c, [](Component& x) { x.OnEnable(); });
            if (!object.activeInHierarchy()) return;
        }
        if (c->enabled_ && !c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.emplace_back(c);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i].get();
        // A child that is off itself is left asleep until its own activation.
        if (child->activeSelf_ && !child->IsPendingDestroy()) Awaken(*child);
        if (!object.activeInHierarchy()) return;
    }
}

// Runs in the opposite order to Awaken: children before their parent, and both lists from last to
// first.
void World::Deactivate(GameObject& object) {
    for (size_t i = object.children_.size(); i-- > 0;) {
        // A callback may have shortened the list since the index was chosen.
        if (i >= object.children_.size()) continue;
        GameObject* child = object.children_[i].get();
        // A child that was already off had its callbacks when it was switched off.
        if (child->activeSelf_) Deactivate(*child);
    }
    for (size_t i = object.components_.size(); i-- > 0;) {
        if (i >= object.components_.size()) continue;
        Component* c = object.components_[i].get();
        // OnDisable pairs with a recorded OnEnable; OnHostDeactivated below runs regardless of
        // that flag.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Invoke(*c, [](Component& x) { x.OnDisable(); });
        }
        Invoke(*c, [](Component& x) { x.OnHostDeactivated(); });
    }
}

void World::OnActivated(GameObject& object) {
    if (awakeSuspended()) {
        deferredWakes_.emplace_back(&object);
    } else {
        Awaken(object);
    }
}

void World::WakeDeferred() {
    // Awaken is idempotent, so objects already woken with their tree are passed over.
    while (!deferredWakes_.empty()) {
        // Waking can defer more objects, so the batch is taken out and the outer loop goes round
        // until none are left.
        auto batch = std::move(deferredWakes_);
        deferredWakes_.clear();
        for (auto& ref : batch) {
            GameObject* object = ref.get();
            // The object may have been deleted, switched off or marked for destruction since it
            // was noted.
            if (object && object->activeInHierarchy() && !PendingInHierarchy(*object)) Awaken(*object);
        }
    }
}

void World::OnDeactivated(GameObject& object) {
    Deactivate(object);
}

void World::OnComponentEnabledChanged(Component& c) {
    // Before Awake, or while the object is inactive, the changed flag is enough, since Awaken
    // reads enabled_ later.
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        Invoke(c, [](Component& x) { x.OnEnable(); });
        // A component disabled when it awoke has its Start queued here, while one that has started
        // isn't queued again.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        Invoke(c, [](Component& x) { x.OnDisable(); });
    }
}

void World::RunStarts() {
    // Starts queued by a Start run in this same call, so the loop ends only when no new ones
    // appear.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so a component passed over now can be queued again when
            // it is next enabled or activated.
            c->startQueued_ = false;
            if (c->started_ || c->IsPendingDestroy() || !c->enabled_ || !c->enableCalled_) continue;
            if (!c->gameObject().activeInHierarchy() || c->gameObject().IsPendingDestroy()) continue;
            c->started_ = true;
            Invoke(*c, [](Component& x) { x.Start(); });
        }
    }
}

std::vector<Ref<Component>> World::CollectComponents() const {
    std::vector<Ref<Component>> out;
    for (Scene* s : scenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            root->Walk(false, [&](const GameObject& o) {
                for (const auto& c : o.components_) {
                    // Without started_ a component would get Update before its Start.
                    if (c->started_ && c->enableCalled_ && !c->IsPendingDestroy()) out.emplace_back(c.get());
                }
                return true;
            });
        }
    }
    return out;
}

// Weak references, because a callback may delete objects at once (a scene loaded on the spot, a shutdown);
// each is checked again because an earlier callback may have disabled or destroyed it.
template <class F>
void World::CallEach(bool skipDestroyed, F&& call) {
    // The list is a snapshot, so components added during the pass wait for the next one.
    for (const auto& ref : CollectComponents()) {
        Component* c = ref.get();
        if (!c || !c->enableCalled_) continue;
        // Components already marked aren't in the snapshot, so the flag matters for those
        // destroyed during the pass: the update passes drop them, while pause and quit still reach
        // them.
        if (skipDestroyed && (c->IsPendingDestroy() || PendingInHierarchy(c->gameObject()))) continue;
        Invoke(*c, call);
    }
}

void World::RunFixedUpdate() {
    CallEach(true, [](Component& x) { x.FixedUpdate(); });
}
void World::RunUpdate() {
    CallEach(true, [](Component& x) { x.Update(); });
}
void World::RunLateUpdate() {
    CallEach(true, [](Component& x) { x.LateUpdate(); });
}

void World::BroadcastApplicationPause(bool paused) {
    CallEach(false, [paused](Component& x) { x.OnApplicationPause(paused); });
}

void World::BroadcastApplicationQuit() {
    CallEach(false, [](Component& x) { x.OnApplicationQuit(); });
}

// ---- destroy ----

void World::QueueDestroy(Object* object) {
    object->lifeToken()->pendingDestroy = true;
    // The token outlives the object, so a queued object deleted earlier with its parent can be
    // recognised.
    destroyQueue_.push_back(object->lifeToken());
}

// Keeps a replaced transform alive until the end of the next FlushDestroyed.
void World::Retire(std::unique_ptr<Component> component) {
    retired_.push_back(std::move(component));
}

void World::FlushDestroyed() {
    // Callbacks may destroy more objects, and those go in this same flush.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& token : queue) {
            Object* object = token->object;
            // When a parent and its child are both queued, deleting the parent clears the child's
            // token, and the child's entry is skipped here.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*c);
            }
        }
    }
    retired_.clear();
}

void World::CallOnDestroy(GameObject& object) {
    for (size_t i = object.children_.size(); i-- > 0;) {
        if (i < object.children_.size()) CallOnDestroy(*object.children_[i]);
    }
    for (size_t i = object.components_.size(); i-- > 0;) {
        if (i >= object.components_.size()) continue;
        Component* c = object.components_[i].get();
        // An active object already had this call from Deactivate, so OnHostDeactivated must cope
        // with running twice.
        Invoke(*c, [](Component& x) { x.OnHostDeactivated(); });
        if (c->awoken_) {
            // Cleared first, so OnDestroy runs once here, and only for a component marked as
            // awoken.
            c->awoken_ = false;
            Invoke(*c, [](Component& x) { x.OnDestroy(); });
        }
    }
}

void World::DestroyNow(GameObject& object) {
    // Unloading comes here without QueueDestroy, so the mark is set here too; it makes a Destroy
    // of this object inside its callbacks do nothing.
    object.lifeToken()->pendingDestroy = true;
    // OnDisable runs through the tree before OnDestroy does, while the objects are still in place.
    if (object.activeInHierarchy()) Deactivate(object);
    CallOnDestroy(object);
    // Read after the callbacks, which may have moved the object to another parent.
    auto* siblings = object.SiblingList();
    GameObject* parent = object.parent_;
    if (!siblings) {
        // With no parent and no scene there is no owning list, so the object is deleted directly.
        delete &object;
        return;
    }
    auto it =
        std::find_if(siblings->begin(), siblings->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings->end()) return;
    // Taken out of the list before deletion, so code run by the destructors doesn't meet it among
    // its siblings.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings->erase(it);
    owned.reset();
    // The parent was saved in a local because the object itself is gone by now.
    if (parent) parent->transform().OnHierarchyChanged();
}

void World::DestroyComponentNow(Component& c) {
    GameObject& object = c.gameObject();
    if (&c == &object.transform()) {
        Debug::LogError("Can't destroy the Transform of '" + object.name() + "'; destroy the object instead");
        // The transform stays, so its mark is withdrawn and lookups find it again.
        c.lifeToken()->pendingDestroy = false;
        return;
    }
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Invoke(c, [](Component& x) { x.OnDisable(); });
    }
    Invoke(c, [](Component& x) { x.OnHostDeactivated(); });
    if (c.awoken_) Invoke(c, [](Component& x) { x.OnDestroy(); });
    auto& list = object.components_;
    // Searched for only after the callbacks, because they may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyAll() {
    // Queued destroys go first, then the scenes from last to first, and the kept objects at the
    // end, all with their callbacks.
    FlushDestroyed();
    while (!scenes_.empty()) UnloadNow(scenes_.back().get());
    while (!dontDestroy_->roots_.empty()) DestroyNow(*dontDestroy_->roots_.back());
    retired_.clear();
    // These queues hold only weak references, so what remains can be dropped without running.
    pendingStarts_.clear();
    deferredWakes_.clear();
}

GameObject* Instantiate(const Template& tmpl, GameObject* parent) {
    World* world = World::Current();
    // Without a current World nothing is built and the caller gets null.
    return world ? world->Instantiate(tmpl, parent) : nullptr;
}

void DontDestroyOnLoad(GameObject& object) {
    if (World* world = World::Current()) world->DontDestroyOnLoad(object);
}

}  // namespace engine
