// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/startup/LoadingCoordinator.h"
#include "engine/routine/MonoBehaviour.h"

namespace catalogue_manager_test {

// The start-up coordinator's part that managers reach, recording what they ask for.
class StandInCoordinator : public core::LoadingCoordinator {
  public:
    void SetLoadText(const std::string& loadText) override { loadTexts.push_back(loadText); }
    // Each step is kept on its own as well as summed, so a test can check how many steps came and
    // how far they reach. Nothing is clamped: total may pass 1.
    void AddLoadPercentage(float percentage) override {
        percentages.push_back(percentage);
        total += percentage;
    }
    float loadIncrement() const override { return increment; }
    std::string scanGuid() const override { return guid; }
    void SetScanGuid(std::string g) override { guid = std::move(g); }
    engine::MonoBehaviour* routineHost() override { return host; }
    engine::GameObject* consentPopup() override { return nullptr; }

    // A quarter is exact in binary, so four steps add up to exactly 1.0f.
    float increment = 0.25f;
    float total = 0;
    std::vector<std::string> loadTexts;
    std::vector<float> percentages;
    std::string guid;
    // Not owned: the test keeps the object alive while routineHost() hands it out.
    engine::MonoBehaviour* host = nullptr;
};

}  // namespace catalogue_manager_test
