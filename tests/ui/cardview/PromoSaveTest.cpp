// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/device/GallerySaver.h"
#include "engine/device/Permissions.h"
#include "engine/files/AppFolders.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/shell/OverlaysTest.h"
#include "ui/cardview/SavePromoImage.h"
#include "ui/cardview/TarvishFullCard.h"
#include "ui/kit/OxelNativeManager.h"
#include "ui/shell/OverlayManager.h"

namespace {

using engine::GallerySaver;
using engine::packages::Texture2D;

// These tests drive the promo art save from the button press to its last dialog. The panel opens a
// "Saving" dialog and sets a static flag, the composer on the same object draws the logo onto the
// art and writes a file in the data folder, and the gallery stores the result in the pictures
// folder. A final dialog then reports the outcome and the flag is cleared. Both folders are
// redirected to temporary ones. The flag, the permissions and the folder overrides outlive a test,
// so the fixture puts them back.
std::shared_ptr<Texture2D> Picture(int w, int h, engine::packages::Color32 colour) {
    auto t = std::make_shared<Texture2D>("picture", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, colour);
    return t;
}

class PromoSaveTest : public overlays_test::OverlaysTest {
  protected:
    PromoSaveTest() {
        // Dialog texts come from the localization table, so fixed words are stored under the
        // panel's keys and the tests can compare dialogs by plain text.
        auto& table = content::LocalizationManager::instance()->loadedLocTable->locTable;
        table.Set(TarvishFullCard::kSavingKey, "Saving");
        table.Set(TarvishFullCard::kSavedKey, "Saved");
        table.Set(TarvishFullCard::kSaveFailedKey, "Not saved");
        engine::AppFolders::SetDataFolderOverride(data.path());
        GallerySaver::SetPicturesFolderOverride(pictures.path());
        host = &canvasRect->gameObject().AddComponent<OverlayManager>();
        host->confirmDialog = engine::Template{"Dialog"};
        engine::GameObject::Create("Native")->AddComponent<OxelNativeManager>();
        auto* object = engine::GameObject::Create("Panel", &canvasRect->gameObject());
        composer = &object->AddComponent<SavePromoImage>();
        panel = &object->AddComponent<TarvishFullCard>();
        auto& art = engine::CreateUIObject("Art", object).gameObject().AddComponent<engine::RawImage>();
        // The art and the logo differ in size and in every colour channel, so one pixel of the
        // stored picture is enough to tell which of them was drawn there.
        art.SetTexture(Picture(12, 8, {10, 20, 200, 255}));
        auto& logo = engine::CreateUIObject("Logo", object).gameObject().AddComponent<engine::RawImage>();
        logo.SetTexture(Picture(4, 2, {250, 200, 50, 255}));
        panel->promoImage = &art;
        panel->promoLogo = &logo;
        // One frame runs after the images are assigned, so start-up work that waits for a frame
        // finds a complete panel before a test presses save.
        runtime.Step();
    }
    ~PromoSaveTest() override {
        // These three are static members and survive the panel. A save still marked as running
        // must not reach the next test.
        TarvishFullCard::saving = false;
        TarvishFullCard::confirmDialog = nullptr;
        TarvishFullCard::saver = nullptr;
        engine::Permissions::SetStorageWritePermission(true);
        GallerySaver::SetPermissionOverride(std::nullopt);
        GallerySaver::SetPicturesFolderOverride({});
        engine::AppFolders::SetDataFolderOverride({});
    }

    // The texts of the dialogs that are open and not closing.
    std::vector<std::string> OpenDialogs() {
        // A dialog that is closing can still hang under the canvas. Without the filter, "Saving"
        // could be listed next to "Saved" right after a save ends.
        std::vector<std::string> texts;
        for (ConfirmDialog* d : canvasRect->gameObject().GetComponentsInChildren<ConfirmDialog>())
            if (!d->closing()) texts.push_back(Text(*d));
        return texts;
    }
    // The first picture gets the plain name; a second one would be called "Picture 1.png", which
    // the double press test looks for.
    std::filesystem::path Stored() const { return pictures / "Zarnett/Picture.png"; }
    void SaveAndFinish() {
        panel->SavePromoArtToCameraRoll();
        runtime.StepSeconds(1.2f);
    }

    // Members are destroyed after the destructor's body has run, so the overrides are already
    // removed when these two folders go away.
    engine::testing::TempFolder data;
    engine::testing::TempFolder pictures;
    // The three pointers only observe components; the game objects they were added to own them.
    OverlayManager* host = nullptr;
    SavePromoImage* composer = nullptr;
    TarvishFullCard* panel = nullptr;
};

TEST_F(PromoSaveTest, TheSavingDialogStaysUpUntilTheStoredPictureIsAnnounced) {
    panel->SavePromoArtToCameraRoll();
    // Flag and dialog are checked before any frame runs: both must be set within the press itself,
    // since a second press may follow at once.
    EXPECT_TRUE(TarvishFullCard::saving);
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"Saving"});
    runtime.StepSeconds(1.2f);
    // The list holds exactly one text, so this also proves that the "Saving" dialog has closed by
    // the time the result is announced.
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"Saved"});
    EXPECT_FALSE(TarvishFullCard::saving);
    ASSERT_TRUE(std::filesystem::exists(Stored()));
    EXPECT_TRUE(std::filesystem::exists(data / SavePromoImage::kFileName));
    // The stored picture carries the logo in its corner.
    auto stored = std::make_shared<Texture2D>("stored", engine::testing::ReadText(Stored()));
    // The stored picture has the art's width of 12, not the logo's 4. Row 0 is the bottom row, so
    // (11, 0) is the bottom right corner, under the logo, and (0, 7) is the opposite corner, where
    // the art must be untouched.
    EXPECT_EQ(stored->width(), 12);
    EXPECT_EQ(stored->GetPixel(11, 0), (engine::packages::Color32{250, 200, 50, 255}));
    EXPECT_EQ(stored->GetPixel(0, 7), (engine::packages::Color32{10, 20, 200, 255}));
}

TEST_F(PromoSaveTest, PressingSaveTwiceQuicklyStartsOneSave) {
    panel->SavePromoArtToCameraRoll();
    panel->SavePromoArtToCameraRoll();
    EXPECT_EQ(OpenDialogs().size(), 1u);
    runtime.StepSeconds(1.2f);
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"Saved"});
    // A second save would not overwrite the first picture but add a numbered one, so its absence
    // shows that only one save ran.
    EXPECT_FALSE(std::filesystem::exists(pictures / "Zarnett/Picture 1.png"));
}

TEST_F(PromoSaveTest, TheFirstSaveOnADeviceNeverAskedOpensThePromptAndTheNextOneStores) {
    engine::Permissions::SetStorageWritePermission(false);
    // The request counter is static and may already have been raised by other tests, so only its
    // increase is compared.
    const int prompts = engine::Permissions::storageWriteRequests();
    SaveAndFinish();
    EXPECT_EQ(engine::Permissions::storageWriteRequests(), prompts + 1);
    // The stored mark separates a first refusal, which opens the system prompt, from later ones,
    // which end in the failure dialog.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavePromoImage::kAskedPref), 1);
    EXPECT_TRUE(OpenDialogs().empty()) << "the prompt is the answer";
    EXPECT_FALSE(TarvishFullCard::saving);
    EXPECT_FALSE(std::filesystem::exists(Stored()));

    // Stands for the player granting access in the prompt. The first attempt is not resumed; a new
    // press is needed to store the picture.
    engine::Permissions::SetStorageWritePermission(true);
    SaveAndFinish();
    EXPECT_TRUE(std::filesystem::exists(Stored()));
}

TEST_F(PromoSaveTest, EveryRefusalEndsWithTheFailureDialogAndTheFlagCleared) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> dialogs;
    };
    const std::vector<Case> cases = {
        {"storage refused after it was asked once",
         [] {
             // With the asked mark already set, the missing permission can no longer lead to the
             // prompt, so this case takes the failure dialog instead.
             engine::PlayerPrefs::SetInt(SavePromoImage::kAskedPref, 1);
             engine::Permissions::SetStorageWritePermission(false);
         },
         {"Not saved"}},
        {"the gallery refuses",
         [] { GallerySaver::SetPermissionOverride(GallerySaver::Permission::Denied); },
         {"Not saved"}},
        {"the gallery asks first",
         [] { GallerySaver::SetPermissionOverride(GallerySaver::Permission::ShouldAsk); },
         {}},
        {"no promotional art", [this] { panel->promoImage->SetTexture(nullptr); }, {"Not saved"}},
        {"no logo", [this] { panel->promoLogo->SetTexture(nullptr); }, {"Not saved"}},
        {"promo.png cannot be written",
         [this] {
             // The data folder is pointed at an ordinary file, and no file can be created beneath
             // a file, so writing the composed picture fails.
             engine::testing::WriteText(data / "blocker", "a file where the folder should be");
             engine::AppFolders::SetDataFolderOverride(data / "blocker");
         },
         {"Not saved"}},
    };
    for (const Case& c : cases) {
        c.arrange();
        SaveAndFinish();
        // The case where the gallery still has to ask expects no dialog at all, yet the flag must
        // be cleared there too.
        EXPECT_EQ(OpenDialogs(), c.dialogs) << c.what;
        EXPECT_FALSE(TarvishFullCard::saving) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Stored())) << c.what;
        // Put everything back for the next case.
        for (ConfirmDialog* d : canvasRect->gameObject().GetComponentsInChildren<ConfirmDialog>()) d->Close();
        // Gives the closed dialogs time to disappear, so the next case starts from an empty list.
        runtime.StepSeconds(1);
        engine::PlayerPrefs::SetInt(SavePromoImage::kAskedPref, 0);
        engine::Permissions::SetStorageWritePermission(true);
        GallerySaver::SetPermissionOverride(std::nullopt);
        panel->promoImage->SetTexture(Picture(12, 8, {10, 20, 200, 255}));
        panel->promoLogo->SetTexture(Picture(4, 2, {250, 200, 50, 255}));
        engine::AppFolders::SetDataFolderOverride(data.path());
    }
}

TEST_F(PromoSaveTest, ClosingThePanelDuringASaveEndsIt) {
    panel->SavePromoArtToCameraRoll();
    runtime.StepSeconds(0.5f);
    panel->gameObject().SetActive(false);
    // Deactivating the panel has to clear the static flag itself; if it stayed set, the save
    // started after reactivation would be taken for a repeated press.
    EXPECT_FALSE(TarvishFullCard::saving);
    EXPECT_TRUE(OpenDialogs().empty());
    panel->gameObject().SetActive(true);
    SaveAndFinish();
    EXPECT_TRUE(std::filesystem::exists(Stored())) << "the next save runs";
}

TEST_F(PromoSaveTest, TheNativeFailureCallbackEndsTheSaveAsAFailure) {
    // The flag is set by hand and no save is started, so the dialog and the cleared flag can only
    // come from the callback. The message passed to it is not shown; the player sees the localized
    // text.
    TarvishFullCard::saving = true;
    OxelNativeManager::instance()->saveImageToPhotoAlbumFailedEvent("no space");
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"Not saved"});
    EXPECT_FALSE(TarvishFullCard::saving);
}

}  // namespace
