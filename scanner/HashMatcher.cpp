// SPDX-License-Identifier: MIT
#include "scanner/HashMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "content/assets/AssetBundleManager.h"
#include "engine/log/Log.h"
#include "scanner/IllustrationCrop.h"
#include "scanner/ImageHasher.h"

namespace scanner {

namespace {

// Ranks a card picture against stored hashes, where a lower score is better because it counts
// differing bits. Loading fills label, hash and word arrays that share one index, and it has to
// succeed before the first ranking. ComputeCardHashes then makes three hashes of a picture,
// FindBestMatch measures them against every table entry and keeps one short list per hash, and
// GetResultsFromScores picks one of those lists or merges two. Loading changes the members, while
// ranking only reads them and keeps its scratch buffer per thread.
std::uint64_t Word(const std::uint8_t* bytes) {
    std::uint64_t w = 0;
    // memcpy reads the word without needing alignment. The host's byte order doesn't matter, since
    // both sides of each XOR are loaded this way and a bit count ignores bit positions.
    std::memcpy(&w, bytes, 8);
    return w;
}

using Counts = std::array<std::array<std::uint32_t, 65>, 3>;

// Fills out with three distances per entry, so it must hold 3 * n bytes, and adds to counts, which
// the caller must have zeroed. Probe words come in the order full, illustration, d. For example,
// 1011 against 0010 leaves 1001 after the XOR, a distance of 2. Forced inlining lets the popcnt
// variant compile this same loop with its own instruction set.
template <class Words>
[[gnu::always_inline]] inline void DistancePassBody(const Words* words, std::size_t n,
                                                    const std::uint64_t* probe, std::uint8_t* out,
                                                    Counts& counts) {
    for (std::size_t i = 0; i < n; ++i) {
        // A distance is at most 64, so it fits a byte and stays inside the 65 counters.
        const auto d0 = static_cast<std::uint8_t>(std::popcount(probe[0] ^ words[i].full));
        const auto d1 = static_cast<std::uint8_t>(std::popcount(probe[1] ^ words[i].illustration));
        const auto d2 = static_cast<std::uint8_t>(std::popcount(probe[2] ^ words[i].d));
        out[i * 3] = d0;
        out[i * 3 + 1] = d1;
        out[i * 3 + 2] = d2;
        ++counts[0][d0];
        ++counts[1][d1];
        ++counts[2][d2];
    }
}

#if defined(__x86_64__)
// The build targets plain x86-64, where a bit count is a library call; nearly every processor has the
// instruction, so it is used when present.
template <class Words>
[[gnu::target("popcnt")]] void DistancePassPopcnt(const Words* words, std::size_t n,
                                                  const std::uint64_t* probe, std::uint8_t* out,
                                                  Counts& counts) {
    DistancePassBody(words, n, probe, out, counts);
}
#endif

template <class Words>
void DistancePass(const Words* words, std::size_t n, const std::uint64_t* probe, std::uint8_t* out,
                  Counts& counts) {
#if defined(__x86_64__)
    // The processor is asked once per instantiation and the answer kept. The popcnt variant may
    // run only behind this test, as a processor without the instruction would fault on it.
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    if (hasPopcnt) {
        DistancePassPopcnt(words, n, probe, out, counts);
        return;
    }
#endif
    DistancePassBody(words, n, probe, out, counts);
}

// Folds only the ASCII letters, so the result doesn't depend on the locale and other bytes must
// match exactly. The size test comes first because std::equal reads as many characters from b as a
// has.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lx = static_cast<unsigned char>(x), ly = static_cast<unsigned char>(y);
               return (lx >= 'A' && lx <= 'Z' ? lx + 32 : lx) == (ly >= 'A' && ly <= 'Z' ? ly + 32 : ly);
           });
}

}  // namespace

// Merge shares the final return with any value outside the enum, so the result is never null. The
// strings are literals and need no freeing.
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

// Releases the hashes but leaves the vectors at their length, so after a load calls this it
// replaces both vectors at once.
void HashMatcher::Dispose() {
    for (auto& h : fullCardHashes) h.Dispose();
    for (auto& h : illustrationHashes) h.Dispose();
}

// Stops exceptions here, so a missing or refused table costs only a log entry at startup.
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
    // Kept only after the table was accepted, so a refused load leaves the earlier asset in place.
    hashSaveAsset = std::move(asset);
}

void HashMatcher::LoadHashTable(std::span<const std::uint8_t> bytes) {
    LoadHashTable(HashSaveFile::Load(bytes));
}

// Both other ways of loading end here. The length checks and hash conversions work on locals, so a
// table they refuse leaves the current one usable.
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
    // From here the old table is given up, so nothing that can refuse the new one may move below
    // this line.
    Dispose();
    savedHashLabels = table.labels;
    fullCardHashes = std::move(full);
    illustrationHashes = std::move(illustration);
    illustrationDHashes = std::move(d);
    // words_ repeats the three hashes in table order. FindBestMatch takes its entry count from
    // here and its labels from savedHashLabels, so the two must keep equal length.
    words_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        words_[i] = {Word(table.fullCardPHashes[i].data()), Word(table.illustrationPHashes[i].data()),
                     Word(illustrationDHashes[i].data())};
    }
}

CardHashes HashMatcher::ComputeCardHashes(const cv::Mat& card) {
    // One hasher per thread, so concurrent calls don't share its state.
    thread_local DHash dhasher;
    CardHashes out;
    cv::Mat region = card;
    // The crop is a view into the card's pixels, so both pictures are hashed without copying the
    // card.
    cv::Mat illustration = IllustrationCrop::CropOutIllustration(region);
    out.fullCard = ImageHasher::ComputeHash(region, false);
    out.illustration = ImageHasher::ComputeHash(illustration, false);
    out.illustrationD = dhasher.Compute(illustration);
    return out;
}

namespace {

// The source pixels a linear shrink from `from` to `to` samples (with a margin against the rounding of
// the sample points), offset by `at`.
std::vector<int> ShrinkTaps(int from, int to, int at) {
    std::vector<int> taps;
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - 0.05)));
        const int hi = std::min(from - 1, static_cast<int>(std::floor(centre + 0.05)) + 1);
        for (int t = lo; t <= hi; ++t) {
            // Neighbouring samples can share pixels, and comparing with the last index keeps each
            // one once.
            if (taps.empty() || taps.back() < at + t) taps.push_back(at + t);
        }
    }
    return taps;
}

}  // namespace

std::optional<std::vector<PixelGrid>> HashMatcher::PixelsHashed(cv::Size card) {
    // pHash shrinks to 32 x 32, the difference hash the illustration's grey to 9 x 8.
    const cv::Rect illustration = IllustrationCrop::IllustrationRect(card);
    constexpr int kPHashSide = 32;
    const auto shrinksEnough = [](cv::Size from, cv::Size to) {
        return from.width > 2 * to.width && from.height > 2 * to.height;
    };
    // The illustration sets the limit, being smaller than the card: it needs 65 pixels each way,
    // which by the fractions in IllustrationRect takes a card of at least 78 x 205. The 9 x 8 grid
    // needs no test of its own, as it shrinks the same rectangle further.
    if (!shrinksEnough(card, {kPHashSide, kPHashSide}) ||
        !shrinksEnough(illustration.size(), {kPHashSide, kPHashSide}))
        return std::nullopt;
    // Each grid lists rows before columns. The illustration's offsets turn its indices into card
    // coordinates.
    return std::vector<PixelGrid>{
        {ShrinkTaps(card.height, kPHashSide, 0), ShrinkTaps(card.width, kPHashSide, 0)},
        {ShrinkTaps(illustration.height, kPHashSide, illustration.y),
         ShrinkTaps(illustration.width, kPHashSide, illustration.x)},
        {ShrinkTaps(illustration.height, DHash::kRows, illustration.y),
         ShrinkTaps(illustration.width, DHash::kCols, illustration.x)},
    };
}

ResultList HashMatcher::FindBestMatch(const cv::Mat& inputImage, MatchRule* rule) const {
    return FindBestMatch(ComputeCardHashes(inputImage), rule);
}

ResultList HashMatcher::FindBestMatch(const CardHashes& hashes, MatchRule* rule) const {
    MinList fullCardScores(kListSize), illustrationPScores(kListSize), illustrationDScores(kListSize);
    const std::uint64_t probe[3] = {Word(hashes.fullCard.ptr<std::uint8_t>()),
                                    Word(hashes.illustration.ptr<std::uint8_t>()),
                                    Word(hashes.illustrationD.data())};
    const std::size_t n = words_.size();
    // Bit counts of XOR are exactly pHash's Hamming compare. A first pass counts how many entries lie
    // at each distance; only entries at or below the distance that fills a list can stay in it, so only
    // those are added, in table order, which leaves each list as adding every entry would.
    thread_local std::vector<std::uint8_t> distances;
    distances.resize(n * 3);
    Counts counts{};
    DistancePass(words_.data(), n, probe, distances.data(), counts);
    std::array<int, 3> cutoff{};
    for (std::size_t k = 0; k < 3; ++k) {
        std::uint32_t held = 0;
        int d = 0;
        // With 3 entries at distance 5 and 8 at distance 9, held goes from 3 to 11 and the cutoff
        // is 9. All 11 are then offered, and the list settles the tie. If fewer than ten entries
        // lie below 64, the loop ends at 64 and lets every entry through.
        for (; d < 64; ++d) {
            held += counts[k][static_cast<std::size_t>(d)];
            if (held >= static_cast<std::uint32_t>(kListSize)) break;
        }
        cutoff[k] = d;
    }
    MinList* lists[3] = {&fullCardScores, &illustrationPScores, &illustrationDScores};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            const int d = distances[i * 3 + k];
            if (d <= cutoff[k]) lists[k]->Add(d, savedHashLabels[i]);
        }
    }
    return GetResultsFromScores(fullCardScores, illustrationPScores, illustrationDScores, rule);
}

// Tries the rules from strongest to weakest, and the first that holds decides. Agreement needs the
// full-card winner to lead either illustration list as well, with a distance of at most
// MaxAgreedScore: a shared winner at 20 passes, one at 21 falls through. The difference hash
// counts only in this first rule.
ResultList HashMatcher::GetResultsFromScores(const MinList& fullCardScores,
                                             const MinList& illustrationPScores,
                                             const MinList& illustrationDScores, MatchRule* rule) const {
    MatchRule unused{};
    // A caller that passes no rule gets a local to write to, so the branches needn't test for
    // null.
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
    // Set before merging, so the caller learns the rule even when the merged list is empty.
    decided = MatchRule::Merge;
    auto merged = MergeScores(illustrationPScores.GetAllOrderedPairs(), fullCardScores.GetAllOrderedPairs());
    if (!merged.empty())
        engine::Debug::Log("No obvious winner. Merging scores w/winner: " + merged.front().First);
    return merged;
}

bool HashMatcher::DoTopScorersMatch(const MinList& listA, const MinList& listB) {
    return EqualsIgnoreCase(listA.GetTopScorer(), listB.GetTopScorer());
}

// Keeps labels present in both lists and adds their distances, so 10 for the illustration and 18
// for the card give 28. Labels must match exactly here, case included, unlike in
// DoTopScorersMatch. An illustration at exactly MaxGreatScore still counts. With no shared label
// the result is empty.
ResultList HashMatcher::MergeScores(const ResultList& illustrationScores,
                                    const ResultList& fullCardScores) const {
    ResultList merged;
    for (const auto& ill : illustrationScores) {
        if (ill.Second > MaxGreatScore) continue;
        for (const auto& full : fullCardScores) {
            if (full.First == ill.First) merged.push_back({ill.First, ill.Second + full.Second});
        }
    }
    // Stable, so equal sums keep the order of the illustration list.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto& a, const auto& b) { return a.Second < b.Second; });
    return merged;
}

// Scans the whole list, so the input needn't be sorted. The strict comparison lets the first of
// equal scores win.
std::optional<Pair<std::string, double>> HashMatcher::GetBestScorer(const ResultList& scorePairs) {
    if (scorePairs.empty()) return std::nullopt;
    const Pair<std::string, double>* best = &scorePairs.front();
    for (const auto& p : scorePairs) {
        if (p.Second < best->Second) best = &p;
    }
    return *best;
}

// Cuts at the last dot only, so "sets/card.v2.png" gives "card.v2". Only '/' separates folders.
std::string HashMatcher::ExtractLabel(const std::string& filepath) {
    const auto slash = filepath.rfind('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = filepath.rfind('.');
    // A dot before the last slash belongs to a folder: "a/b.c/card" has its dot at 3 and its name
    // from 6, so the result is "card".
    if (dot == std::string::npos || dot < from) return filepath.substr(from);
    return filepath.substr(from, dot - from);
}

}  // namespace scanner
