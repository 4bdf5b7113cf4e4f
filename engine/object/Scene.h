// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Holds a scene's name, load state and owned roots; GameObject and World edit the private list
// directly as friends.
class GameObject;

// A loaded scene: its root objects, in order.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // The index isn't checked and must lie between 0 and rootCount() - 1.
    GameObject* GetRoot(int index) const { return roots_[index].get(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return loaded_; }

  private:
    friend class GameObject;
    friend class World;

    std::string name_;
    // Counted up by the World, except for -1 on its DontDestroyOnLoad scene.
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
