// SPDX-License-Identifier: MIT
#include "scanner/HashMatcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "content/assets/AssetBundleManager.h"
#include "engine/log/Log.h"
#include "scanner/IllustrationCrop.h"
#include "scanner/ImageHasher.h"

namespace scanner {

namespace {

std::uint64_t Word(const std::uint8_t* bytes) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes, 8);
    return w;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lx = static_cast<unsigned char>(x), ly = static_cast<unsigned char>(y);
               return (lx >= 'A' && lx <= 'Z' ? lx + 32 : lx) == (ly >= 'A' && ly <= 'Z' ? ly + 32 : ly);
           });
}

}  // namespace

const char* MatchRuleName(MatchRule rule) {
    switch (rule) {
        case MatchRule::Agreement:
            return "agreement";
        case MatchRule::SingleIllustration:
            return "single-illustration";
        case MatchRule::Merge:
            break;
    }
    return "merge";
}

HashMatcher::~HashMatcher() {
    Dispose();
}

void HashMatcher::Dispose() {
    for (auto& h : fullCardHashes) h.Dispose();
    for (auto& h : illustrationHashes) h.Dispose();
}

void HashMatcher::Start() {
    try {
        LoadHashes();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
}

void HashMatcher::LoadHashes() {
    auto* manager = content::AssetBundleManager::instance();
    auto asset =
        manager ? manager->LoadAssetFromAssetBundle<engine::packages::TextAsset>("hashes", "hashes", "hashes")
                : nullptr;
    if (!asset) throw HashTableError("hash table refused: the asset \"hashes\" is missing");
    const auto& bytes = asset->bytes();
    LoadHashTable(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    hashSaveAsset = std::move(asset);
}

void HashMatcher::LoadHashTable(std::span<const std::uint8_t> bytes) {
    LoadHashTable(HashSaveFile::Load(bytes));
}

void HashMatcher::LoadHashTable(const HashSaveFile& table) {
    const std::size_t n = table.labels.size();
    if (table.fullCardPHashes.size() != n || table.illustrationPHashes.size() != n ||
        table.illustrationDHashes.size() != n) {
        throw HashTableError("hash table refused: its four arrays differ in length");
    }
    auto full = table.GetFullImagePHashMats();
    auto illustration = table.GetIllustrationPHashMats();
    std::vector<DHash::Hash> d(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (table.illustrationDHashes[i].size() != 8)
            throw HashTableError("hash table refused: a dHash is not 8 bytes");
        std::copy_n(table.illustrationDHashes[i].begin(), 8, d[i].begin());
    }
    Dispose();
    savedHashLabels = table.labels;
    fullCardHashes = std::move(full);
    illustrationHashes = std::move(illustration);
    illustrationDHashes = std::move(d);
    fullWords_.resize(n);
    illustrationWords_.resize(n);
    dWords_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        fullWords_[i] = Word(table.fullCardPHashes[i].data());
        illustrationWords_[i] = Word(table.illustrationPHashes[i].data());
        dWords_[i] = Word(illustrationDHashes[i].data());
    }
}

CardHashes HashMatcher::ComputeCardHashes(const cv::Mat& card) {
    thread_local DHash dhasher;
    CardHashes out;
    cv::Mat region = card;
    cv::Mat illustration = IllustrationCrop::CropOutIllustration(region);
    out.fullCard = ImageHasher::ComputeHash(region, false);
    out.illustration = ImageHasher::ComputeHash(illustration, false);
    out.illustrationD = dhasher.Compute(illustration);
    return out;
}

ResultList HashMatcher::FindBestMatch(const cv::Mat& inputImage, MatchRule* rule) const {
    return FindBestMatch(ComputeCardHashes(inputImage), rule);
}

ResultList HashMatcher::FindBestMatch(const CardHashes& hashes, MatchRule* rule) const {
    MinList fullCardScores(kListSize), illustrationPScores(kListSize), illustrationDScores(kListSize);
    const std::uint64_t full = Word(hashes.fullCard.ptr<std::uint8_t>());
    const std::uint64_t illustration = Word(hashes.illustration.ptr<std::uint8_t>());
    const std::uint64_t d = Word(hashes.illustrationD.data());
    const std::size_t n = fullWords_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Bit counts of XOR are exactly pHash's Hamming compare, without a matrix per entry.
        fullCardScores.Add(std::popcount(full ^ fullWords_[i]), savedHashLabels[i]);
        illustrationPScores.Add(std::popcount(illustration ^ illustrationWords_[i]), savedHashLabels[i]);
        illustrationDScores.Add(std::popcount(d ^ dWords_[i]), savedHashLabels[i]);
    }
    return GetResultsFromScores(fullCardScores, illustrationPScores, illustrationDScores, rule);
}

ResultList HashMatcher::GetResultsFromScores(const MinList& fullCardScores,
                                             const MinList& illustrationPScores,
                                             const MinList& illustrationDScores, MatchRule* rule) const {
    MatchRule unused{};
    MatchRule& decided = rule ? *rule : unused;
    if ((DoTopScorersMatch(fullCardScores, illustrationPScores) ||
         DoTopScorersMatch(fullCardScores, illustrationDScores)) &&
        fullCardScores.GetBestScore() <= MaxAgreedScore) {
        engine::Debug::Log("Top Scorers Match on winner: " + fullCardScores.GetTopScorer());
        decided = MatchRule::Agreement;
        return fullCardScores.GetAllOrderedPairs();
    }
    if (illustrationPScores.GetEntriesUnderScore(MaxGreatScore).size() == 1) {
        engine::Debug::Log("There's only one top scoring illustration: " +
                           illustrationPScores.GetTopScorer());
        decided = MatchRule::SingleIllustration;
        return illustrationPScores.GetAllOrderedPairs();
    }
    decided = MatchRule::Merge;
    auto merged = MergeScores(illustrationPScores.GetAllOrderedPairs(), fullCardScores.GetAllOrderedPairs());
    if (!merged.empty())
        engine::Debug::Log("No obvious winner. Merging scores w/winner: " + merged.front().First);
    return merged;
}

bool HashMatcher::DoTopScorersMatch(const MinList& listA, const MinList& listB) {
    return EqualsIgnoreCase(listA.GetTopScorer(), listB.GetTopScorer());
}

ResultList HashMatcher::MergeScores(const ResultList& illustrationScores,
                                    const ResultList& fullCardScores) const {
    ResultList merged;
    for (const auto& ill : illustrationScores) {
        if (ill.Second > MaxGreatScore) continue;
        for (const auto& full : fullCardScores) {
            if (full.First == ill.First) merged.push_back({ill.First, ill.Second + full.Second});
        }
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto& a, const auto& b) { return a.Second < b.Second; });
    return merged;
}

std::optional<Pair<std::string, double>> HashMatcher::GetBestScorer(const ResultList& scorePairs) {
    if (scorePairs.empty()) return std::nullopt;
    const Pair<std::string, double>* best = &scorePairs.front();
    for (const auto& p : scorePairs) {
        if (p.Second < best->Second) best = &p;
    }
    return *best;
}

std::string HashMatcher::ExtractLabel(const std::string& filepath) {
    const auto slash = filepath.rfind('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = filepath.rfind('.');
    if (dot == std::string::npos || dot < from) return filepath.substr(from);
    return filepath.substr(from, dot - from);
}

}  // namespace scanner
