// SPDX-License-Identifier: MIT
#include "app/boot/SyntheticCard.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "engine/camera/CameraSourceSpec.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/web/FileUrl.h"
#include "scanner/WebCamTextureHelper.h"
#include "tests/app/boot/BootTestSupport.h"
#include "tools/contentgen/lib/ContentGen.h"
#include "ui/scan/ScanTipsManager.h"
#include "ui/scan/ScannedCardManager.h"
#include "ui/shell/MenuManager.h"
#include "ui/shell/Restart.h"

namespace boot_test {
namespace {

constexpr const char* kCard = "alp1_12_en";

// The app on the sample that contentgen writes, with a synthetic camera holding up one of its cards: the
// real camera picture, scan worker, vote and result overlay, run twice on the same data folder.
class ScanAcrossRestart : public BootTest {
  protected:
    // The sample is generated into the test's own folder, and the same base address, ending in a
    // slash, goes to the generator and to the active server values, so the app asks where the
    // files lie. The fixture's own configuration is switched off in favour of the generated one.
    ScanAcrossRestart() {
        app::RegisterTemplates(runtime.world());
        writeConfig = false;
        contentgen::Options options;
        options.out = temp.path() / "generated";
        const std::string base = engine::FileUrlFromPath(options.out) + "/";
        options.baseUrl = base;
        EXPECT_EQ(contentgen::Generate(options), "");
        Oxel::Build::GameVersionInfo::instance()->OverrideActiveServerEnvValues("Sample", "S", "", base);
        app::SetSyntheticCardKey(kCard);
        EXPECT_TRUE(
            engine::camera::UseCameraSource(std::string("synthetic:") + kCard, app::SyntheticCardPicture));
        scanner::WebCamTextureHelper::Reset();
    }
    // The camera source, its helper and the card key are not part of the runtime, so they are put
    // back by hand for later tests. The runtime goes down first, so that no scan is still running
    // while they change.
    ~ScanAcrossRestart() override {
        runtime.Shutdown();
        scanner::WebCamTextureHelper::Reset();
        engine::camera::ResetCameraSource();
        app::SetSyntheticCardKey("");
    }

    int StartGames() const {
        int n = 0;
        for (const auto& text : log.Texts()) n += text == "Start Game";
        return n;
    }
    // Counts whole messages equal to the text. The log is not cleared by the restart, so callers
    // compare with an earlier count or expect a total over both starts.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& t : log.Texts()) n += t == text;
        return n;
    }
    ScannedCardManager* Result() {
        auto found = runtime.world().FindObjectsOfType<ScannedCardManager>(true);
        return found.empty() ? nullptr : found.front();
    }
    // The scan tab shown, scanning turned on, until the result overlay has revealed the card.
    void ScanTheCard(int scansBefore) {
        engine::GameObject* tab = engine::GameObject::Find("TabScan");
        ASSERT_NE(tab, nullptr);
        tab->GetComponent<engine::Button>()->onClick.Invoke();
        runtime.StepSeconds(3);
        // The tips open on the first start only, so finding none is no failure here.
        if (auto tips = runtime.world().FindObjectsOfType<ScanTipsManager>(); !tips.empty())
            tips[0]->CloseDialog();
        runtime.StepSeconds(1);
        engine::GameObject* toggle = engine::GameObject::Find("ScanToggle");
        ASSERT_NE(toggle, nullptr);
        // Off is the toggle position in which scanning runs; the classification awaited next
        // depends on it.
        toggle->GetComponent<engine::Toggle>()->SetIsOn(false);
        // On the second start the log still holds the first run's classification, so a mere search
        // for the message would succeed at once. Exceeding the earlier count demands a new one.
        ASSERT_TRUE(StepUntil(
            [&] { return Count("Object classified as: " + std::string(kCard)) > scansBefore; }, 20000));
        runtime.StepSeconds(3);
    }
};

TEST_F(ScanAcrossRestart, ASecondStartShowsNoTipsAndFindsTheScannedCardOwned) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return StartGames() == 1; }, 100000));
    ScanTheCard(0);
    EXPECT_EQ(Count("Card is already owned"), 0);
    ASSERT_NE(Result(), nullptr);
    // A card that is new to the player has goals to show; the same card, already owned, shows 0
    // after the restart.
    EXPECT_GT(Result()->NumActiveGoals, 0);
    EXPECT_TRUE(catalogue::PlayerCardsOwned::instance()->IsCardOwned("alp1", 12));
    EXPECT_EQ(Count("Tip Index updating with 0"), 1) << "the tips opened on the first start";
    Result()->CloseCardScanWindow();

    (void)runtime.world().LoadScene(kRestartScene, engine::LoadSceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return StartGames() == 2; }, 100000));
    // Drops the camera helper's state from the first run before the second scan begins.
    scanner::WebCamTextureHelper::Reset();
    const int ownedBefore = Count("Card is already owned");
    ScanTheCard(Count("Object classified as: " + std::string(kCard)));
    // Still 1, because this is the total over both starts: the first start's single message and
    // none since.
    EXPECT_EQ(Count("Tip Index updating with 0"), 1) << "no tips on the second start";
    EXPECT_GT(Count("Card is already owned"), ownedBefore);
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(Result()->NumActiveGoals, 0);
}

}  // namespace
}  // namespace boot_test
