// SPDX-License-Identifier: MIT
#include "catalogue/manager/PlayerCardsOwned.h"
#include "tests/app/boot/BootTestSupport.h"
#include "ui/shell/Restart.h"

namespace boot_test {
namespace {

using catalogue::PlayerCardsOwned;

// The real owned-cards store in the manager list (the other catalogue managers stay stand-ins).
class OwnedAcrossRestart : public BootTest {
  protected:
    // Registers the real store under the name its manager list entry uses, before Boot creates the
    // managers.
    OwnedAcrossRestart() {
        runtime.world().RegisterTemplate(
            "PlayerCardsOwned", [](engine::GameObject& root) { root.AddComponent<PlayerCardsOwned>(); });
    }
    // The log covers both runs, so the count is 1 after the first start and 2 after the restart.
    int StartGames() const {
        int n = 0;
        for (const auto& text : log.Texts()) n += text == "Start Game";
        return n;
    }
};

TEST_F(OwnedAcrossRestart, CardsAcquiredAndSavedAreOwnedAfterTheRestartScene) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return StartGames() == 1; }));
    ASSERT_NE(PlayerCardsOwned::instance(), nullptr);
    // This reference turns false when the first run's store is destroyed. Waiting for that below
    // ensures the instance read afterwards is the second store, which can know the cards only from
    // what was saved.
    engine::Ref<PlayerCardsOwned> first(PlayerCardsOwned::instance());
    first->AcquireCard("ALP1", 7);
    first->AcquireCard("BRV2", 12);
    ASSERT_TRUE(first->SaveCardsOwned());

    (void)runtime.world().LoadScene(kRestartScene, engine::LoadSceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return !first && StartGames() == 2; }));
    PlayerCardsOwned* second = PlayerCardsOwned::instance();
    ASSERT_NE(second, nullptr);
    // Acquired as "ALP1" and asked for as "alp1": the set's case must not matter. Card 8, not
    // acquired, shows that the store does not simply answer yes.
    EXPECT_TRUE(second->IsCardOwned("alp1", 7));
    EXPECT_TRUE(second->IsCardOwned("BRV2", 12));
    EXPECT_FALSE(second->IsCardOwned("ALP1", 8));
}

}  // namespace
}  // namespace boot_test
