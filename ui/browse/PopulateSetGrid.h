// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/browse/SetButtonParts.h"
#include "ui/shell/RepopulatableSetGrid.h"

// The grid of set buttons under a series header: one button per set of its series.
class PopulateSetGrid : public engine::MonoBehaviour, public RepopulatableSetGrid {
  public:
    static constexpr float kSingleColumnSpacing = 15;
    static constexpr float kSingleColumnScale = 0.9f;

    engine::Template setElementPrefab;
    std::string seriesId;
    // In creation order.
    std::vector<engine::Ref<SetButtonParts>> setButtonParts;

    // Makes the buttons of the series and starts their set-up.
    void Populate();
    // Destroys the buttons, then makes them again.
    void Repopulate() override;
    void SetSeriesId(const std::string& id) override { seriesId = id; }
    void InitializeSetButtons();
    // A grid whose first line holds a single button draws its buttons a little smaller and closer.
    void SetGridSpacing();
    // The number of buttons in the first child's column and in the first line.
    void GetColumnAndRow(engine::GridLayoutGroup& glg, int& column, int& row);

    void Start() override;

  private:
    engine::Routine SetUpButtons();
    void StartButtonSetUps();
};
