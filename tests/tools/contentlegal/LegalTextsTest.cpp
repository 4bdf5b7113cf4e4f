// SPDX-License-Identifier: MIT
#include "tools/contentlegal/LegalTexts.h"

#include <gtest/gtest.h>

#include "engine/files/FileIO.h"
#include "tests/support/TempFolder.h"
#include "ui/shell/LoadLocFromLargeFile.h"

namespace {

// Writes the legal texts into a temporary folder and reads them back. For each language tag both
// kinds must exist as a file, such as legal/tou_en.txt, with exactly the content LegalText
// returns.
TEST(LegalTexts, EveryLanguageGetsBothTextsLongEnoughForSeveralBlocks) {
    engine::testing::TempFolder temp;
    // WriteLegalTexts returns an empty text on success.
    ASSERT_EQ(contentlegal::WriteLegalTexts(temp.path()), "");
    ASSERT_EQ(contentlegal::LegalLanguageTags().size(), 8u);
    for (const std::string& tag : contentlegal::LegalLanguageTags())
        for (const char* kind : {"tou", "privacy"}) {
            const auto read =
                engine::FileIO::ReadAll(temp.path() / "legal" / (std::string(kind) + "_" + tag + ".txt"));
            ASSERT_TRUE(read.ok()) << kind << " " << tag;
            EXPECT_EQ(read.value(), contentlegal::LegalText(kind, tag));
            // Each text must be long enough to be cut into at least two blocks at 700.
            EXPECT_GE(LoadLocFromLargeFile::CutIntoBlocks(read.value(), 700).size(), 2u)
                << kind << " " << tag;
        }
    EXPECT_NE(contentlegal::LegalText("tou", "en"), contentlegal::LegalText("privacy", "en"));
}

}  // namespace
