// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

// Base of the app's long-lived services: an initialisation routine that start-up runs to its end, and a
// success flag it reads afterwards.
class ManagerBase : public engine::MonoBehaviour {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // Names the manager's save file.
    std::string managerId;

    bool SuccessfulInit() const { return successfulInit_; }

    // Logs the step, then runs Initialize to its end; fails with Initialize's exception when it threw.
    engine::Routine InitializeManager();
    // For Initialize: logs the failure and clears SuccessfulInit; the routine decides whether to go on.
    void SetInitializationFailure(const std::string& msg);

    void SaveManager();
    void LoadManager();
    void WipeSave();
    std::filesystem::path SavePath() const;

  protected:
    // The manager's own start-up work; the base has none.
    virtual engine::Routine Initialize();
    // Save data; none when there is nothing to save.
    virtual std::optional<Bytes> Save() { return std::nullopt; }
    virtual void Load(const Bytes& saveEntry) {}

  private:
    bool successfulInit_ = true;
};
