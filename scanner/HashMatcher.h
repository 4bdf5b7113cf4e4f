// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/packages/Asset.h"
#include "scanner/CardSampler.h"
#include "scanner/DHash.h"
#include "scanner/HashSaveFile.h"
#include "scanner/MinList.h"
#include "scanner/Pair.h"
#include "scanner/SavedHash.h"

namespace scanner {

// The three hashes of a straightened card.
struct CardHashes {
    cv::Mat fullCard;
    cv::Mat illustration;
    DHash::Hash illustrationD{};
};

// Which rule of the decision gave a result list.
enum class MatchRule { Agreement, SingleIllustration, Merge };
const char* MatchRuleName(MatchRule rule);

// Ranks the hash table against a straightened card. The table is written only while loading, on the
// main thread before scanning; ranking may then run on any thread.
class HashMatcher {
  public:
    static constexpr int kListSize = 10;

    HashMatcher() = default;
    ~HashMatcher();
    HashMatcher(const HashMatcher&) = delete;
    HashMatcher& operator=(const HashMatcher&) = delete;

    // Loads the table and logs a refused one as an error; the lists then stay empty.
    void Start();
    // The "hashes" asset of the "hashes" package. Throws HashTableError when it is missing or refused.
    void LoadHashes();
    // Throws HashTableError for a refused table; the lists are left as they were.
    void LoadHashTable(std::span<const std::uint8_t> bytes);
    void LoadHashTable(const HashSaveFile& table);

    static CardHashes ComputeCardHashes(const cv::Mat& card);
    // The pixels ComputeCardHashes reads of a card of that size: each hash shrinks its picture with
    // two-tap linear interpolation, so only the neighbours of its sample points count. None when the card
    // is too small for that to hold (a shrink to exactly half may be done by area); then every pixel counts.
    static std::optional<std::vector<PixelGrid>> PixelsHashed(cv::Size card);

    // Throws std::out_of_range when the table is empty.
    ResultList FindBestMatch(const cv::Mat& inputImage, MatchRule* rule = nullptr) const;
    ResultList FindBestMatch(const CardHashes& hashes, MatchRule* rule = nullptr) const;
    ResultList GetResultsFromScores(const MinList& fullCardScores, const MinList& illustrationPScores,
                                    const MinList& illustrationDScores, MatchRule* rule = nullptr) const;
    static bool DoTopScorersMatch(const MinList& listA, const MinList& listB);
    ResultList MergeScores(const ResultList& illustrationScores, const ResultList& fullCardScores) const;
    static std::optional<Pair<std::string, double>> GetBestScorer(const ResultList& scorePairs);
    static std::string ExtractLabel(const std::string& filepath);

    std::size_t size() const { return savedHashLabels.size(); }

    std::vector<std::string> savedHashLabels;
    std::vector<SavedHash> fullCardHashes;
    std::vector<SavedHash> illustrationHashes;
    double MaxGreatScore = 13.0;
    // Agreement of the whole card with the illustration decides alone only this close; beyond it a
    // card-free scene could agree with itself often enough to be announced.
    double MaxAgreedScore = 20.0;
    std::shared_ptr<engine::packages::TextAsset> hashSaveAsset;
    std::vector<DHash::Hash> illustrationDHashes;

  private:
    void Dispose();
    struct Words {
        std::uint64_t full, illustration, d;
    };
    // The same hashes as 64-bit words side by side, so that ranking is a pass of popcounts.
    std::vector<Words> words_;
};

}  // namespace scanner
