// SPDX-License-Identifier: MIT
#include "ui/shell/LoadLocFromLargeFile.h"

#include "content/config/ConfigService.h"
#include "content/localization/LocalizationManager.h"
#include "engine/object/GameObject.h"
#include "ui/shell/PrivacyAndTOUManager.h"
#include "ui/widgets/TextCellView.h"

// Cuts a long text into blocks and feeds them to a recycled list as its data source. Start picks
// the text, cuts it, measures each block with a sample label and then reloads the list, which asks
// back for the count, the heights and the cells. textBlocks and textBlocksHeights run in parallel,
// one height per block, so they must be rebuilt together.
std::vector<std::string> LoadLocFromLargeFile::CutIntoBlocks(const std::string& text, int blockSize) {
    std::vector<std::string> blocks;
    // A zero or negative block size becomes 0, so the search below starts right at start.
    const std::size_t size = blockSize > 0 ? static_cast<std::size_t>(blockSize) : 0;
    std::size_t start = 0;
    while (start < text.size()) {
        if (text.size() - start < size) {
            blocks.push_back(text.substr(start));
            break;
        }
        // With blockSize 3, "abcd\nef\ngh" gives "abcd", "\nef" and "\ngh": the searches start at
        // 3, 7 and 10, and the last finds no feed.
        const std::size_t feed = text.find('\n', start + size);
        // A feed at start itself, possible with size 0, would give an empty block and leave start
        // where it is, so the loop would not end; the rest is taken whole instead.
        if (feed == std::string::npos || feed == start) {
            blocks.push_back(text.substr(start));
            break;
        }
        // The feed is not dropped: it opens the next block, so the blocks joined together give the
        // text back.
        blocks.push_back(text.substr(start, feed - start));
        start = feed;
    }
    return blocks;
}

void LoadLocFromLargeFile::Start() {
    if (!myTextScroller) myTextScroller = GetComponent<engine::RecyclingListView>();
    if (myTextScroller) myTextScroller->SetDataSource(this);
    std::string text;
    if (!configID.empty())
        if (auto* config = content::ConfigService::instance()) {
            auto* loc = content::LocalizationManager::instance();
            // The configured text is looked up per language, for example configID "terms" with
            // language "en" reads "terms_en".
            text =
                config->GetValue(configID + "_" + (loc ? loc->GetCurrentLanguage() : std::string("en")), "");
        }
    // Without a configID, or when its value is empty, the legal texts held by the manager are
    // used; privacy chooses which one.
    if (text.empty())
        if (PrivacyAndTOUManager* legal = PrivacyAndTOUManager::instance())
            text = privacy ? legal->privacy : legal->termsOfUse;
    textBlocks = CutIntoBlocks(text, textBlockSize);
    textBlocksHeights.clear();
    for (const std::string& block : textBlocks) {
        // Without a sample label the height stays 0, but it is still pushed so that the indexes
        // match textBlocks.
        float height = 0;
        if (engine::Text* sample = sampleTextSize.get()) {
            sample->SetText(block);
            height = sample->preferredHeight();
        }
        textBlocksHeights.push_back(height);
    }
    if (!textBlocksHeights.empty()) textBlocksHeights.back() += kTailSpace;
    // The sample was only a measure, so it is cleared of the last block's text.
    if (engine::Text* sample = sampleTextSize.get()) sample->SetText("");
    // Comes last, once blocks and heights are both complete, since the list reads them through the
    // methods below.
    if (myTextScroller) myTextScroller->ReloadData();
}

int LoadLocFromLargeFile::GetNumberOfCells(engine::RecyclingListView&) {
    return static_cast<int>(textBlocks.size());
}

float LoadLocFromLargeFile::GetCellViewSize(engine::RecyclingListView&, int dataIndex) {
    return dataIndex >= 0 && dataIndex < static_cast<int>(textBlocksHeights.size())
               ? textBlocksHeights[dataIndex]
               : 0;
}

engine::ListCellView* LoadLocFromLargeFile::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    // The cell is null when the list's cell for the prefab is not a TextCellView; that null goes
    // back to the list.
    auto* cell = dynamic_cast<TextCellView*>(list.GetCellView(textCellPrefab));
    if (cell && dataIndex >= 0 && dataIndex < static_cast<int>(textBlocks.size()))
        cell->SetData(textBlocks[dataIndex]);
    return cell;
}
