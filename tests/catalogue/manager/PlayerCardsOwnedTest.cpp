// SPDX-License-Identifier: MIT
#include "CatalogueTest.h"
#include "catalogue/manager/OwnedCardsFile.h"
#include "engine/files/FileIO.h"
#include "engine/log/LogCapture.h"

namespace catalogue_manager_test {
namespace {

namespace fs = std::filesystem;

// Tests the store of owned cards by way of its two files in the data folder: owned.bin for the
// cards held now and permOwned.bin for the cards ever held. A test changes the store, saves, then
// decodes the bytes on disk or restarts the managers to see what was kept. SetUp publishes the
// content and starts the services but leaves StartManagers to the test, because the store reads
// its files during that call and some tests must put a prepared file in place first.
std::string Read(const fs::path& path) {
    return engine::FileIO::ReadAll(path).value();
}

// The span only borrows the string's bytes, so the string must live until the reader returns; a
// temporary from Read does, as it lasts to the end of the caller's full expression.
catalogue::OwnedCardsData Decode(const std::string& bytes) {
    return catalogue::ReadOwnedCards(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Encode(const catalogue::OwnedCardsData& data) {
    const auto bytes = catalogue::WriteOwnedCards(data);
    return std::string(bytes.begin(), bytes.end());
}

class PlayerCardsOwnedTest : public CatalogueTest {
  protected:
    void SetUp() override {
        // ALP1 is the one set in this catalogue. Its schedule entry "ALP1_{0}" leads to the
        // package ALP1_en once the language fills the placeholder.
        Publish({ManifestPackage({{"ALP", {"ALP1"}}}), SeriesPackage("ALP"),
                 TablePackage("ALP1_en", Table("ALP1", 30)), SetPackage("ALP1"), ThumbsPackage("ALP1", 0),
                 SchedulePackage(Schedule({{"ALP1", "ALP1_{0}", "2026-01-01"}}))});
        StartServices();
    }
    fs::path Data() const { return temp.path() / "data"; }
    // Everything destroyed and made again, as a restart does.
    void Restart() {
        DestroyManagers();
        ASSERT_TRUE(StartManagers());
    }
};

TEST_F(PlayerCardsOwnedTest, FirstLaunchCreatesEmptyFilesAndTheFirstSaveWritesEmptyDictionaries) {
    ASSERT_TRUE(StartManagers());
    EXPECT_TRUE(engine::FileIO::Exists(Data() / "owned.bin"));
    // A new file is zero bytes long. Only the save below puts an encoded empty collection in it.
    EXPECT_EQ(Read(Data() / "owned.bin"), "");
    EXPECT_EQ(Read(Data() / "permOwned.bin"), "");
    EXPECT_TRUE(owned->CardsOwnedBySet.empty());
    ASSERT_TRUE(owned->SaveCardsOwned());
    EXPECT_TRUE(Decode(Read(Data() / "owned.bin")).empty());
    EXPECT_EQ(Read(Data() / "owned.bin"), Encode({}));
}

TEST_F(PlayerCardsOwnedTest, AcquireRemoveAndPreviouslyOwnedIgnoreSetIdCase) {
    ASSERT_TRUE(StartManagers());
    EXPECT_TRUE(owned->AcquireCard("ALP1", 12));
    // A duplicate is refused with false and leaves the count at 1.
    EXPECT_FALSE(owned->AcquireCard("ALP1", 12));
    EXPECT_TRUE(owned->IsCardOwned("alp1", 12));
    EXPECT_EQ(owned->NumCardsOwnedInSet("Alp1"), 1);
    // BRV2 is not in the published catalogue, so the store takes a set id without looking it up
    // there.
    owned->AcquireCard("BRV2", 3);
    EXPECT_EQ(owned->NumCardsOwnedTotal(), 2);
    owned->RemoveAcquiredCard("alp1", 12);
    EXPECT_FALSE(owned->IsCardOwned("ALP1", 12));
    EXPECT_TRUE(owned->WasCardPreviouslyOwned("ALP1", 12));
    // ALP1 keeps its entry after its only card is removed, while a set never touched gives null. A
    // caller must therefore tell an empty entry from no entry.
    EXPECT_NE(owned->GetOwnedCardsForSet("ALP1"), nullptr);
    EXPECT_EQ(owned->GetOwnedCardsForSet("XY9"), nullptr);
    EXPECT_FALSE(owned->WasCardPreviouslyOwned("XY9", 1));
    ASSERT_TRUE(owned->SaveCardsOwned());
    Restart();
    EXPECT_FALSE(owned->IsCardOwned("ALP1", 12));
    EXPECT_TRUE(owned->WasCardPreviouslyOwned("ALP1", 12));
    EXPECT_TRUE(owned->IsCardOwned("brv2", 3));
}

TEST_F(PlayerCardsOwnedTest, CardsAcquiredAndSavedAreOwnedAfterARestart) {
    ASSERT_TRUE(StartManagers());
    auto rows = database->QuerySet("ALP1", "");
    ASSERT_TRUE(rows);
    // The alternate art 25a shares number 25 with its base card.
    auto alternate =
        std::find_if(rows->begin(), rows->end(), [](const auto& r) { return r->CardId() == "ALP1_25a"; });
    ASSERT_NE(alternate, rows->end());
    // The store records the number, not the card id, so acquiring 25a stores 25 and marks both
    // ALP1_25 and ALP1_25a.
    owned->AcquireCard((*alternate)->GetSetId(), (*alternate)->CardNumber());
    owned->AcquireCard("ALP1", 3);
    ASSERT_TRUE(owned->SaveCardsOwned());
    Restart();
    // The restart made a new database, so the rows are queried again.
    rows = database->QuerySet("ALP1", "");
    owned->MarkCardsAsOwned("ALP1", *rows);
    std::vector<std::string> ownedIds;
    for (const auto& row : *rows)
        if (row->owned()) ownedIds.push_back(row->CardId());
    EXPECT_EQ(ownedIds, (std::vector<std::string>{"ALP1_3", "ALP1_25", "ALP1_25a"}));
    // The set id is written in lower case, and the alternate adds no number of its own.
    EXPECT_EQ(Decode(Read(Data() / "owned.bin")), (catalogue::OwnedCardsData{{"alp1", {3, 25}}}));
}

TEST_F(PlayerCardsOwnedTest, MarkingASetWithoutAnEntryZeroesItsRows) {
    ASSERT_TRUE(StartManagers());
    // The same row objects serve the whole test, so a count left from an earlier marking would
    // show up in a later check.
    auto rows = database->QuerySet("ALP1", "");
    owned->AcquireCard("ALP1", 1);
    owned->MarkCardsAsOwned("ALP1", *rows);
    EXPECT_EQ((*rows)[0]->OwnedQuantity(), 1);
    owned->ClearAll();
    // Without an entry the rows must not keep the count from before the clear.
    owned->MarkCardsAsOwned("ALP1", *rows);
    EXPECT_EQ((*rows)[0]->OwnedQuantity(), 0);
    owned->AcquireCard("ALP1", 2);
    // This overload gets no set id. Card 2 is now the only one owned, so the row at index 1 counts
    // 1 and the row at index 0 goes to 0.
    owned->MarkCardsAsOwned(*rows);
    EXPECT_EQ((*rows)[0]->OwnedQuantity(), 0);
    EXPECT_EQ((*rows)[1]->OwnedQuantity(), 1);
    // Card 2 was acquired after ClearAll and not saved, so the file on disk is still the empty one
    // ClearAll wrote.
    EXPECT_TRUE(Decode(Read(Data() / "permOwned.bin")).empty()) << "ClearAll saved both files";
}

TEST_F(PlayerCardsOwnedTest, StreamFollowedByLeftoverBytesReadsAsTheStreamAlone) {
    ASSERT_TRUE(engine::FileIO::WriteAtomic(Data() / "owned.bin",
                                            Encode({{"alp1", {4, 5}}}) + std::string(40, '\x7f')));
    ASSERT_TRUE(StartManagers());
    EXPECT_TRUE(owned->IsCardOwned("ALP1", 4));
    EXPECT_TRUE(owned->IsCardOwned("ALP1", 5));
    EXPECT_EQ(owned->NumCardsOwnedTotal(), 2);
}

TEST_F(PlayerCardsOwnedTest, DamagedFileIsMovedAsideAndNeverSavedOver) {
    // Keeping only the first 30 bytes ends the stream partway.
    const std::string damaged = Encode({{"alp1", {4, 5}}}).substr(0, 30);
    ASSERT_TRUE(engine::FileIO::WriteAtomic(Data() / "owned.bin", damaged));
    // Card 6 is in this file alone, so finding it later proves that permOwned.bin was read
    // although owned.bin was not.
    ASSERT_TRUE(engine::FileIO::WriteAtomic(Data() / "permOwned.bin", Encode({{"alp1", {4, 5, 6}}})));
    engine::LogCapture log;
    ASSERT_TRUE(StartManagers()) << "start-up goes on with an empty store";
    // The suffix is the date and time of the test clock, 2026-06-01 12:00:00.
    const fs::path aside = Data() / "owned.bin.damaged-20260601-120000";
    EXPECT_EQ(Read(aside), damaged);
    EXPECT_TRUE(log.ContainsSubstring("is damaged"));
    EXPECT_TRUE(owned->CardsOwnedBySet.empty());
    EXPECT_TRUE(owned->WasCardPreviouslyOwned("ALP1", 6)) << "the sound file still reads";
    owned->AcquireCard("ALP1", 1);
    ASSERT_TRUE(owned->SaveCardsOwned());
    EXPECT_EQ(Read(aside), damaged);
    // A second damaged start in the same second keeps both copies.
    ASSERT_TRUE(engine::FileIO::WriteAtomic(Data() / "owned.bin", "junk"));
    // The old store is still alive when the junk is written. Reading "junk" back at the end also
    // shows that tearing the managers down did not save over it.
    DestroyManagers();
    ASSERT_TRUE(StartManagers());
    EXPECT_EQ(Read(aside), damaged);
    EXPECT_EQ(Read(Data() / "owned.bin.damaged-20260601-120000-1"), "junk");
}

TEST_F(PlayerCardsOwnedTest, UnreadableFileIsNeverSavedOver) {
    // A folder in the file's place cannot be read as a file.
    fs::create_directories(Data() / "owned.bin" / "inside");
    engine::LogCapture log;
    ASSERT_TRUE(StartManagers());
    EXPECT_TRUE(log.ContainsSubstring("it is left as it is and not saved over"));
    owned->AcquireCard("ALP1", 1);
    EXPECT_FALSE(owned->SaveCardsOwned());
    EXPECT_TRUE(fs::is_directory(Data() / "owned.bin" / "inside"));
    // The save as a whole reports false, yet the ever-owned file was written. It goes first, so a
    // failure of owned.bin does not hold it back.
    EXPECT_EQ(Decode(Read(Data() / "permOwned.bin")), (catalogue::OwnedCardsData{{"alp1", {1}}}));
}

TEST_F(PlayerCardsOwnedTest, FailedWriteKeepsTheChangeAndTheNextSaveWritesIt) {
    ASSERT_TRUE(StartManagers());
    // The path is relative to the data folder and is changed after start-up, so it affects only
    // the saves.
    owned->saveFile = "blocked/owned.bin";
    // A file where the folder should be makes the write fail.
    ASSERT_TRUE(engine::FileIO::WriteAtomic(Data() / "blocked", ""));
    owned->AcquireCard("ALP1", 7);
    engine::LogCapture log;
    EXPECT_FALSE(owned->SaveCardsOwned());
    EXPECT_TRUE(log.ContainsSubstring("Couldn't save owned cards: "));
    EXPECT_TRUE(owned->HasUnsavedChanges());
    EXPECT_TRUE(owned->IsCardOwned("ALP1", 7));
    ASSERT_TRUE(engine::FileIO::Delete(Data() / "blocked"));
    // No card is acquired in between: the changes still pending are enough to make this save
    // write. It also creates the folder that is now missing.
    EXPECT_TRUE(owned->SaveCardsOwned());
    EXPECT_FALSE(owned->HasUnsavedChanges());
    EXPECT_EQ(Decode(Read(Data() / "blocked/owned.bin")), (catalogue::OwnedCardsData{{"alp1", {7}}}));
}

TEST_F(PlayerCardsOwnedTest, AFailedEverOwnedWriteLeavesTheOwnedFileAsItWas) {
    ASSERT_TRUE(StartManagers());
    owned->AcquireCard("ALP1", 3);
    ASSERT_TRUE(owned->SaveCardsOwned());

    owned->permSave = "blocked/permOwned.bin";
    ASSERT_TRUE(engine::FileIO::WriteAtomic(Data() / "blocked", ""));
    owned->AcquireCard("ALP1", 4);
    engine::LogCapture log;
    EXPECT_FALSE(owned->SaveCardsOwned());
    EXPECT_TRUE(log.ContainsSubstring("Couldn't save owned cards: "));
    // Card 4 must not reach owned.bin while the ever-owned write fails. Otherwise a restart could
    // find a card that is owned but was never recorded as owned.
    EXPECT_EQ(Decode(Read(Data() / "owned.bin")), (catalogue::OwnedCardsData{{"alp1", {3}}}))
        << "an owned file ahead of the ever-owned one";
    EXPECT_TRUE(owned->HasUnsavedChanges());
}

TEST_F(PlayerCardsOwnedTest, PauseAndQuitSaveButResumeDoesNot) {
    ASSERT_TRUE(StartManagers());
    owned->AcquireCard("ALP1", 9);
    // False means the application resumes, so the file stays at the zero bytes of the first
    // launch.
    owned->OnApplicationPause(false);
    EXPECT_EQ(Read(Data() / "owned.bin"), "");
    owned->OnApplicationPause(true);
    EXPECT_EQ(Decode(Read(Data() / "owned.bin")), (catalogue::OwnedCardsData{{"alp1", {9}}}));
    owned->AcquireCard("ALP1", 10);
    owned->OnApplicationQuit();
    EXPECT_EQ(Decode(Read(Data() / "owned.bin")), (catalogue::OwnedCardsData{{"alp1", {9, 10}}}));
}

}  // namespace
}  // namespace catalogue_manager_test
