// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/packages/Asset.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"

// Shows a long text (a legal text, or a configured one) on a recycled list, cut into blocks of at least
// textBlockSize characters that end at a line feed.
class LoadLocFromLargeFile : public engine::MonoBehaviour, public engine::IListViewDataSource {
  public:
    // Added below the last block, so the end of the text can be scrolled clear of the screen's edge.
    static constexpr float kTailSpace = 400;

    struct LocFiles {
        std::string language;
        std::shared_ptr<engine::packages::TextAsset> text;
    };

    engine::Ref<engine::RecyclingListView> myTextScroller;
    engine::Template textCellPrefab;
    engine::Ref<engine::Text> sampleTextSize;
    std::string configID;
    bool privacy = true;
    int textBlockSize = 700;
    std::vector<std::string> textBlocks;
    std::vector<float> textBlocksHeights;
    std::vector<LocFiles> files;

    // Block boundaries: a block ends before the first line feed at or after start + blockSize.
    static std::vector<std::string> CutIntoBlocks(const std::string& text, int blockSize);

    void Start() override;
    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
};
