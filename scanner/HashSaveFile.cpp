// SPDX-License-Identifier: MIT
#include "scanner/HashSaveFile.h"

#include "engine/log/Log.h"
#include "engine/nrbf/NrbfTypes.h"
#include "scanner/HashTableFile.h"
#include "scanner/ImageHasher.h"

namespace scanner {

namespace {

// Holds the hash table in memory and converts it between stored bytes, OpenCV matrices and the
// form used for ranking. Load parses bytes through ReadHashTable and checks each hash's size,
// while the constructor and Serialise go the other way, from computed hashes to bytes. The arrays
// run in parallel, so every conversion keeps the order of entries.
void CheckLengths(const std::vector<std::vector<std::uint8_t>>& hashes, const char* member) {
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i].size() != 8) {
            throw HashTableError("hash table refused: " + std::string(member) + "[" + std::to_string(i) +
                                 "] has " + std::to_string(hashes[i].size()) + " bytes, not 8");
        }
    }
}

}  // namespace

// Doesn't compare the lengths of its arguments; a mismatch surfaces in Serialise, when
// WriteHashTable refuses the table.
HashSaveFile::HashSaveFile(std::vector<std::string> inputLabels, const std::vector<cv::Mat>& FullCardPHashes,
                           const std::vector<cv::Mat>& IllustrationPHashes,
                           std::vector<DHash::Hash> IllustrationDHashes)
    : labels(std::move(inputLabels)) {
    for (const auto& m : FullCardPHashes) fullCardPHashes.push_back(ImageHasher::HashMatToBytes(m));
    for (const auto& m : IllustrationPHashes) illustrationPHashes.push_back(ImageHasher::HashMatToBytes(m));
    for (const auto& d : IllustrationDHashes) illustrationDHashes.emplace_back(d.begin(), d.end());
}

HashSaveFile HashSaveFile::Load(std::span<const std::uint8_t> bytes) {
    HashTableData data;
    // Turns the parser's error into HashTableError, so callers of Load have one type to catch for
    // a refused table.
    try {
        data = ReadHashTable(bytes);
    } catch (const engine::nrbf::NrbfError& e) {
        throw HashTableError(std::string("hash table refused: ") + e.what());
    }
    // The parser has compared only the number of entries. The matcher later reads 8 bytes from
    // each hash, so a shorter one has to be refused here, with its array and index in the message.
    CheckLengths(data.fullCardPHashes, "fullCardPHashes");
    CheckLengths(data.illustrationPHashes, "illustrationPHashes");
    CheckLengths(data.illustrationDHashes, "illustrationDHashes");
    HashSaveFile file;
    file.labels = std::move(data.labels);
    file.fullCardPHashes = std::move(data.fullCardPHashes);
    file.illustrationPHashes = std::move(data.illustrationPHashes);
    file.illustrationDHashes = std::move(data.illustrationDHashes);
    return file;
}

// Throws NrbfError, not HashTableError, when the arrays differ in length. The initialiser is
// positional and its three hash arrays share one type, so the compiler wouldn't notice a swap.
std::vector<std::uint8_t> HashSaveFile::Serialise() const {
    return WriteHashTable({labels, fullCardPHashes, illustrationPHashes, illustrationDHashes});
}

// Result i belongs to labels[i], which the matcher relies on when it pairs the two.
std::vector<SavedHash> HashSaveFile::GetFullImagePHashMats() const {
    std::vector<SavedHash> out;
    out.reserve(fullCardPHashes.size());
    for (const auto& h : fullCardPHashes) out.push_back(ImageHasher::BytesToSavedHash(h));
    return out;
}

std::vector<SavedHash> HashSaveFile::GetIllustrationPHashMats() const {
    std::vector<SavedHash> out;
    out.reserve(illustrationPHashes.size());
    for (const auto& h : illustrationPHashes) out.push_back(ImageHasher::BytesToSavedHash(h));
    return out;
}

void HashSaveFile::LogInfo() const {
    engine::Debug::Log("save file contains " + std::to_string(fullCardPHashes.size()) + " phashes, " +
                       std::to_string(illustrationPHashes.size()) + " illustration phashes, and " +
                       std::to_string(illustrationDHashes.size()) + " illustration dhashes");
    // The labels are joined first so that they go out as one log message.
    std::string all;
    for (const auto& l : labels) all += l + "\n";
    engine::Debug::Log(all);
}

}  // namespace scanner
