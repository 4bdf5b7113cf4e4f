// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/AsyncOperation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

// An object template ("prefab"): a name in the template registry. Empty means none.
struct Template {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
};

// Every scene and object of a run, and the lifecycle calls on them. One world is current at a time;
// the runtime owns it and drives its passes each frame.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Scenes and templates by name.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;

    // Scene loads and unloads happen at the start of the next frame; the operation completes then.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadScene(const std::string& name);
    // Builds a scene at once (the first scene of a run, and tests).
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode);

    Scene* activeScene() const;
    void SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    // Loaded scenes in load order; the kept-across-loads scene comes last when it has objects.
    std::vector<Scene*> scenes() const;
    Scene& dontDestroyOnLoadScene() { return *dontDestroy_; }
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

    // Every object of every scene in hierarchy order, inactive ones included.
    std::vector<GameObject*> AllGameObjects() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* s : scenes()) {
            for (auto* root : s->GetRootGameObjects()) {
                for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Frame passes, called by the runtime in this order.
    void RunSceneOperations();
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    // Destroys every scene and object now, with their OnDisable and OnDestroy calls.
    void DestroyAll();

    // Object-model internals used by GameObject and Destroy.
    Scene* constructionScene() const;
    void QueueDestroy(Object* object);
    void OnComponentAdded(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void Retire(std::unique_ptr<Component> component);
    bool awakeSuspended() const { return awakeSuspended_ > 0; }

    // Suspends Awake while a builder fills a tree, so its fields are set before anything wakes.
    class BuildScope {
      public:
        explicit BuildScope(World& world) : world_(world) { ++world_.awakeSuspended_; }
        ~BuildScope() { --world_.awakeSuspended_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& world_;
    };

  private:
    struct SceneOperation {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };

    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene* scene);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Awaken(GameObject& object);
    void WakeDeferred();
    void Deactivate(GameObject& object);
    void CallOnDestroy(GameObject& object);
    std::vector<Ref<Component>> CollectComponents() const;
    template <class F>
    void CallEach(bool skipDestroyed, F&& call);
    template <class F>
    void Invoke(Component& c, F&& call);

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templateBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextSceneHandle_ = 1;
    int awakeSuspended_ = 0;
    std::vector<SceneOperation> sceneOperations_;
    std::vector<Ref<Component>> pendingStarts_;
    // Objects that gained components or were activated while Awake was suspended, wherever they sit.
    std::vector<Ref<GameObject>> deferredWakes_;
    std::vector<std::shared_ptr<LifeToken>> destroyQueue_;
    std::vector<std::unique_ptr<Component>> retired_;
    World* previous_ = nullptr;
};

// The phone engine's free functions, on the current world.
GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
