// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/object/AsyncOperation.h"
#include "engine/object/Component.h"

// Unloads a named scene when asked; can greet with a toast when it starts.
class UnloadScene : public engine::Component {
  public:
    static constexpr const char* kGreeting = "Hello from the debug tools";

    bool showToastOnStart = false;
    std::string sceneName;

    // Asynchronous; none when no world is running.
    std::shared_ptr<engine::AsyncOperation> UnloadSceneEvent();

    void Start() override;
};
