// SPDX-License-Identifier: MIT
#include "catalogue/manager/PlayerCardsOwned.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "catalogue/manager/CatalogueLanguage.h"
#include "catalogue/manager/OwnedCardsFile.h"
#include "core/startup/LoadingCoordinator.h"
#include "engine/base/AsciiText.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

namespace catalogue {
namespace {

// Keeps two maps from lower-cased set id to card numbers, the cards owned now and the cards ever
// owned, each with its own file. Initialize fills them through ReadFile, which moves a damaged
// file aside and records a path that cannot be read or moved in keepUntouched_; SaveCardsOwned
// consults that record before writing. AcquireCard adds to both maps, while RemoveAcquiredCard
// takes from the owned map only. Changes stay in memory, marked by unsaved_, until SaveCardsOwned
// runs, as it does on pause, on quit and in ClearAll.
std::string StampNow() {
    const auto now = std::chrono::floor<std::chrono::seconds>(core::LoadingCoordinator::GetDateTime());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

// path + ".damaged-" + time, with a counter when that name is taken: an earlier damaged copy is never
// replaced.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    const std::string base = path.string() + ".damaged-" + StampNow();
    std::filesystem::path candidate = base;
    // Tries the plain name first, then the endings "-1", "-2" and so on until one is free.
    for (int n = 1; engine::FileIO::Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

OwnedCardsData ToData(const PlayerCardsOwned::BySet& map) {
    OwnedCardsData data;
    for (const auto& [set, numbers] : map)
        data.emplace_back(set, std::vector<std::int32_t>(numbers.begin(), numbers.end()));
    return data;
}

}  // namespace

std::filesystem::path PlayerCardsOwned::SaveFilePath() const {
    return engine::AppFolders::DataFolder() / saveFile;
}
std::filesystem::path PlayerCardsOwned::PermSavePath() const {
    return engine::AppFolders::DataFolder() / permSave;
}

engine::Routine PlayerCardsOwned::Initialize() {
    core::SetLoadText("ui_loadowned");
    // ReadFile adds to the map it is given, so without clearing, a second run would keep cards
    // that are no longer in the files.
    CardsOwnedBySet.clear();
    CardsOwnedPermanent.clear();
    ReadFile(SaveFilePath(), CardsOwnedBySet);
    ReadFile(PermSavePath(), CardsOwnedPermanent);
    co_await engine::NextFrame{};
}

void PlayerCardsOwned::ReadFile(const std::filesystem::path& path, BySet& into) {
    std::error_code kind;
    if (!std::filesystem::exists(path, kind)) {
        if (auto status = engine::FileIO::WriteAtomic(path, ""); !status)
            engine::Debug::LogError("Couldn't create " + path.string() + ": " + status.error());
        return;
    }
    // Something other than a regular file, such as a folder of that name, takes the same path as a
    // failed read.
    auto read = std::filesystem::is_regular_file(path, kind) ? engine::FileIO::ReadAll(path)
                                                             : engine::Fail(path.string() + " is not a file");
    if (!read) {
        // Unreadable is not damage: the file may still hold the collection, so saves leave it alone.
        keepUntouched_.insert(path);
        engine::Debug::LogError("Couldn't read " + path.string() + ": " + read.error() +
                                "; it is left as it is and not saved over");
        return;
    }
    const std::string& bytes = *read;
    // A file created above but never saved has zero bytes. ReadOwnedCards would throw on that, so
    // it is taken as an empty collection before parsing.
    if (bytes.empty()) return;
    try {
        const auto data =
            ReadOwnedCards(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        for (const auto& [set, numbers] : data) {
            // Set ids that differ only in case meet in one entry: "A1" with 1, 2 and "a1" with 2,
            // 3 become "a1" with 1, 2, 3.
            auto& entry = into[engine::AsciiLower(set)];
            entry.insert(numbers.begin(), numbers.end());
        }
    } catch (const std::exception& e) {
        // The exception may come from the loop above as well as from the reader, so entries
        // already added are dropped too.
        into.clear();
        // The user's data is kept beside, never overwritten by the next save; the store starts empty.
        const auto aside = AsideName(path);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            // Not movable: the file is left alone and saves skip it, so it is never written over.
            keepUntouched_.insert(path);
            engine::Debug::LogError("Owned cards file " + path.string() + " is damaged (" + e.what() +
                                    ") and could not be moved aside (" + ec.message() +
                                    "); it is left as it is and not saved over");
        } else
            engine::Debug::LogError("Owned cards file " + path.string() + " is damaged (" + e.what() +
                                    "); kept as " + aside.string() + ", starting with an empty collection");
    }
}

bool PlayerCardsOwned::SaveCardsOwned() {
    // The ever-owned file goes first: a save cut short between the two files then leaves it ahead of
    // the owned file, never behind it, so no owned card is ever missing from the cards ever owned.
    bool ok = true;
    for (const auto& [path, map] :
         {std::pair{PermSavePath(), &CardsOwnedPermanent}, std::pair{SaveFilePath(), &CardsOwnedBySet}}) {
        // A protected file is skipped without ending the loop, so a protected ever-owned file does
        // not stop the owned file from being written. The save as a whole still reports false.
        if (keepUntouched_.count(path)) {
            engine::Debug::LogError("Couldn't save owned cards: " + path.string() +
                                    " holds a collection that could not be read and is kept");
            ok = false;
            continue;
        }
        // An empty map is written as a complete stream holding an empty dictionary, not as zero
        // bytes.
        const auto bytes = WriteOwnedCards(ToData(*map));
        auto status = engine::FileIO::WriteAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!status) {
            engine::Debug::LogError("Couldn't save owned cards: " + status.error());
            ok = false;
            // Writing the owned file now would put it ahead of the ever-owned one.
            if (map == &CardsOwnedPermanent) break;
        }
    }
    // One skipped or failed file is enough to keep the changes marked as unsaved.
    unsaved_ = !ok;
    return ok;
}

bool PlayerCardsOwned::AcquireCard(const std::string& setID, std::int32_t cardNumber) {
    const std::string key = engine::AsciiLower(setID);
    CardsOwnedPermanent[key].insert(cardNumber);
    unsaved_ = true;
    // The result speaks of the cards owned now: a card that was removed and is acquired again
    // gives true, although the ever-owned map already held it.
    return CardsOwnedBySet[key].insert(cardNumber).second;
}

void PlayerCardsOwned::RemoveAcquiredCard(const std::string& setID, std::int32_t cardNumber) {
    auto it = CardsOwnedBySet.find(engine::AsciiLower(setID));
    if (it == CardsOwnedBySet.end()) return;
    // The ever-owned map is left alone, which is what lets WasCardPreviouslyOwned still find the
    // card. The set's entry stays even when its last card goes.
    if (it->second.erase(cardNumber)) unsaved_ = true;
}

bool PlayerCardsOwned::IsCardOwned(const std::string& setID, std::int32_t cardNumber) const {
    // Uses find rather than the index operator, so that asking about an unknown set does not
    // create an entry for it.
    auto it = CardsOwnedBySet.find(engine::AsciiLower(setID));
    return it != CardsOwnedBySet.end() && it->second.count(cardNumber);
}

bool PlayerCardsOwned::WasCardPreviouslyOwned(const std::string& setID, std::int32_t cardNumber) const {
    auto it = CardsOwnedPermanent.find(engine::AsciiLower(setID));
    return it != CardsOwnedPermanent.end() && it->second.count(cardNumber);
}

// Null means that the set has no entry; a set whose last card was removed gives an empty set
// instead. The pointer leads into the map, so it must not be kept across ClearAll or Initialize.
const PlayerCardsOwned::CardSet* PlayerCardsOwned::GetOwnedCardsForSet(const std::string& setID) const {
    auto it = CardsOwnedBySet.find(engine::AsciiLower(setID));
    return it == CardsOwnedBySet.end() ? nullptr : &it->second;
}

int PlayerCardsOwned::NumCardsOwnedInSet(const std::string& setID) const {
    const auto* cards = GetOwnedCardsForSet(setID);
    return cards ? static_cast<int>(cards->size()) : 0;
}

int PlayerCardsOwned::NumCardsOwnedTotal() const {
    int total = 0;
    // Counts distinct cards per set, so number 5 in two sets counts as two.
    for (const auto& [set, cards] : CardsOwnedBySet) total += static_cast<int>(cards.size());
    return total;
}

// The entry must come from a lookup in the same map, since it is compared with that map's end. The
// maps record only whether a card is owned, so the quantity is 0 or 1.
std::int32_t PlayerCardsOwned::OwnedCount(const BySet::const_iterator& entry, const BySet& map,
                                          std::int32_t number) {
    return entry != map.end() && entry->second.count(number) ? 1 : 0;
}

void PlayerCardsOwned::MarkCardsAsOwned(const std::string& setID, const DataRowWrapperList& cards) const {
    const std::string key = engine::AsciiLower(setID);
    // A set with no entry owns nothing: its rows read 0, so counts never go stale after ClearAll and
    // never stay null.
    const auto entry = CardsOwnedBySet.find(key);
    for (const auto& card : cards) {
        // Null rows and rows of other sets are passed over and keep the quantity they had.
        if (!card || engine::AsciiLower(card->GetSetId()) != key) continue;
        card->SetOwnedQuantity(OwnedCount(entry, CardsOwnedBySet, card->CardNumber()));
    }
}

void PlayerCardsOwned::MarkCardsAsOwned(const DataRowWrapperList& cards) const {
    // Query results come set by set: each run of one set's cards looks its set up once.
    const std::string* set = nullptr;
    auto entry = CardsOwnedBySet.end();
    for (const auto& card : cards) {
        if (!card) continue;
        // The pointer refers to the set id inside a row of the list. Rows of sets A, A, B, A cost
        // three lookups: order affects only the speed, not the result.
        if (!set || card->GetSetId() != *set) {
            set = &card->GetSetId();
            entry = CardsOwnedBySet.find(engine::AsciiLower(*set));
        }
        card->SetOwnedQuantity(OwnedCount(entry, CardsOwnedBySet, card->CardNumber()));
    }
}

// Forgets the ever-owned cards as well and saves at once, so both files are rewritten without
// waiting for a pause or quit. If that save fails, unsaved_ stays set.
void PlayerCardsOwned::ClearAll() {
    CardsOwnedBySet.clear();
    CardsOwnedPermanent.clear();
    unsaved_ = true;
    SaveCardsOwned();
}

void PlayerCardsOwned::OnApplicationPause(bool paused) {
    // Only going into the pause saves; the call on resuming does nothing.
    if (paused) SaveCardsOwned();
}

void PlayerCardsOwned::OnApplicationQuit() {
    SaveCardsOwned();
}

}  // namespace catalogue
