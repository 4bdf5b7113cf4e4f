// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "catalogue/data/DataRowWrapper.h"
#include "core/singletons/ManagerSingleton.h"

namespace catalogue {

// The user's collection: owned card numbers per set, and every number ever owned, kept in "owned.bin"
// and "permOwned.bin" in the data folder.
class PlayerCardsOwned : public ManagerSingleton<PlayerCardsOwned> {
  public:
    using CardSet = std::set<std::int32_t>;
    using BySet = std::map<std::string, CardSet>;

    std::string saveFile = "owned.bin";
    std::string permSave = "permOwned.bin";
    BySet CardsOwnedBySet;
    BySet CardsOwnedPermanent;

    // Writes both files, the ever-owned one first, each to a temporary file that is then renamed over it.
    // False, with the error logged, when a file could not be written (the owned file is then not written
    // after a failed ever-owned one): the collection stays in memory and the next save writes it again.
    bool SaveCardsOwned();
    // True when the number was not owned before.
    bool AcquireCard(const std::string& setID, std::int32_t cardNumber);
    void RemoveAcquiredCard(const std::string& setID, std::int32_t cardNumber);
    bool IsCardOwned(const std::string& setID, std::int32_t cardNumber) const;
    bool WasCardPreviouslyOwned(const std::string& setID, std::int32_t cardNumber) const;
    // None for a set without an entry.
    const CardSet* GetOwnedCardsForSet(const std::string& setID) const;
    int NumCardsOwnedInSet(const std::string& setID) const;
    int NumCardsOwnedTotal() const;
    // Owned counts (1 or 0) into the rows of the set; rows of other sets stay as they are.
    void MarkCardsAsOwned(const std::string& setID, const DataRowWrapperList& cards) const;
    // Owned counts into every row.
    void MarkCardsAsOwned(const DataRowWrapperList& cards) const;
    void ClearAll();

    std::filesystem::path SaveFilePath() const;
    std::filesystem::path PermSavePath() const;
    // True until a save has written the files since the last change.
    bool HasUnsavedChanges() const { return unsaved_; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  protected:
    engine::Routine Initialize() override;

  private:
    // Reads one file into `into`; a damaged file is moved aside and the map starts empty.
    void ReadFile(const std::filesystem::path& path, BySet& into);
    static std::int32_t OwnedCount(const BySet::const_iterator& entry, const BySet& map, std::int32_t number);

    bool unsaved_ = false;
    std::set<std::filesystem::path> keepUntouched_;
};

}  // namespace catalogue
