// SPDX-License-Identifier: MIT
#include <set>

#include "engine/device/BuildFlags.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "tests/ui/browse/BrowseTestSupport.h"
#include "ui/browse/PopulateSetGrid.h"
#include "ui/browse/SetButtonActions.h"
#include "ui/browse/SetButtonParts.h"
#include "ui/browse/SetViewManager.h"
#include "ui/browse/ThumbnailLoads.h"
#include "ui/shell/ConfirmDialogView.h"
#include "ui/widgets/ExpandableTab.h"

namespace browse_test {
namespace {

using Downloaded = SetButtonActions::ThumbnailDownloadState;

// Taps on set buttons against the loopback server, downloads and failures included.
class SetDownloadTest : public BrowseTest {
  protected:
    // Serving over HTTP sends the thumbnail packages through a server that the tests can slow
    // down, make fail and ask for its request counts.
    void SetUp() override {
        StartCatalogue(Served::Http);
        BuildBrowse();
        Settle();
    }
    // The build flag is static and outlives the fixture, so it is put back here for tests that run
    // later in the same process.
    ~SetDownloadTest() override { engine::BuildFlags::SetDevelopmentBuild(false); }

    // The same name is used to look in the cache, count requests and spoil packages, so all three
    // speak of one package. The language is fixed to English.
    static std::string Package(const std::string& setId, int index) {
        return catalogue::CardDatabase::ThumbnailPackageName(setId, index, "en");
    }
    // Opens the set's series and taps its button, then waits for what the tap started.
    void TapSet(const std::string& setId) {
        const std::string series = database->GetSeriesIdFromSetId(setId);
        auto* header = engine::GameObject::Find("Series_" + series);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(header);
        // A tap on an open header would close it and hide the button, which matters because the
        // outcome test comes through here two or three times for one set.
        if (!header->GetComponentInParent<ExpandableTab>()->IsOpen()) {
            Tap("Series_" + series);
            Settle();
        }
        Tap("Set_" + setId);
        // When the tap starts no load, as with a set that opens at once, this condition holds
        // straight away. The extra frames afterwards give the button time to take in the result.
        ASSERT_TRUE(StepUntil([&] { return !Loading(setId); }));
        runtime.StepFrames(3);
    }
    // False both when nothing is running for the set and when no ThumbnailLoads object exists yet.
    bool Loading(const std::string& setId) {
        ThumbnailLoads* loads = ThumbnailLoads::Find();
        return loads && loads->StateOf(setId).running;
    }
    // Looks the button up on each call, because repopulating a grid replaces its buttons; a
    // reference kept across that would point to the old one.
    SetButtonActions& Button(const std::string& setId) {
        return *Find("Set_" + setId).GetComponent<SetButtonActions>();
    }
    std::string IconState(const std::string& setId) {
        return Button(setId).objAccess->downloadIcon->currentStateName();
    }
    bool DialogShown() { return Shown(ui::shell::kConfirmDialogTemplate); }
    std::vector<RecordingEndpoint::Sent> ContentUpdates() const { return telemetry->Named("content-update"); }
};

// One release and no alternate id leave a single package, so spoiling release 0 fails the whole
// set.
const contentcards::SetSummary& Plain() {
    return SampleContent::Get().Where([](const auto& s) {
        return s.releases == 1 && s.alternateId.empty() && !s.promo && !s.future && !s.disabled;
    });
}
// Gives packages 0 and 1. The case where both fail counts as a full failure only if the matched
// set has no alternate id to add a further package.
const contentcards::SetSummary& TwoReleases() {
    return SampleContent::Get().Where([](const auto& s) { return s.releases == 2; });
}
// The case that spoils release 0 of both ids expects a full failure, so it relies on the matched
// set having a single release.
const contentcards::SetSummary& WithAlternate() {
    return SampleContent::Get().Where([](const auto& s) { return !s.alternateId.empty(); });
}

// Which packages fail, by set: every case of newest index, alternate ids and failures, with what the
// button and the event say afterwards. Full failure is when every package of the set failed; some
// failing is a partial load.
struct Case {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // googletest accepts there.
    const char* name;
    // A function rather than a set, so the sample content is looked up when the test runs and not
    // while the parameter list is being built.
    const contentcards::SetSummary& (*set)();
    // Package names (as Package gives them) that fail every try.
    std::vector<std::pair<bool, int>> failing;  // (alternate id, release index)
    bool development;
    bool dialog;
    bool partialLoad;
    const char* result;
};

TEST_F(SetDownloadTest, CachedPackagesLoadQuietlyAndTheDownloadShowsItsProgress) {
    const auto& set = TwoReleases();
    ASSERT_TRUE(Run(bundles->CacheAssetBundle(Package(set.setId, 0))));
    ASSERT_TRUE(StepUntil([&] { return bundles->IsAssetBundleDownloaded(Package(set.setId, 0), true); }));
    // The baseline for release 0: the count must be unchanged after the load, which shows that the
    // package came from the cache.
    const int arrivals = server->CountArrivals(Package(set.setId, 0));
    // About a second for the one package to download.
    const auto size = std::filesystem::file_size(Sample().root / Package(set.setId, 1));
    // Bytes times 8 over 1000 gives kilobits, so a package of 50,000 bytes gets a limit of 400 + 1
    // = 401 and takes about a second. Adding 1 keeps the limit above zero for packages under 125
    // bytes, where the division gives 0.
    server->Throttle(static_cast<int>(size * 8 / 1000) + 1);
    const std::string series = database->GetSeriesIdFromSetId(set.setId);
    Tap("Series_" + series);
    Settle();
    Tap("Set_" + set.setId);
    SetButtonParts& parts = *Button(set.setId).objAccess;
    ASSERT_TRUE(StepUntil([&] { return parts.downloadFill->fillAmount() > 0.2f; }));
    EXPECT_LT(parts.downloadFill->fillAmount(), 0.9f) << "seen while the package arrives";
    EXPECT_EQ(Button(set.setId).downloadState, SetButtonActions::TDS_DOWNLOADING);
    EXPECT_EQ(IconState(set.setId), "Downloading");
    // A second tap while it loads starts nothing.
    Tap("Set_" + set.setId);
    ASSERT_TRUE(StepUntil([&] { return !Loading(set.setId); }));
    runtime.StepFrames(3);
    EXPECT_EQ(server->CountArrivals(Package(set.setId, 0)), arrivals) << "read from the cache";
    // One request although the button was tapped twice during the load.
    EXPECT_EQ(server->CountArrivals(Package(set.setId, 1)), 1);
    EXPECT_FLOAT_EQ(parts.downloadFill->fillAmount(), 1);
    EXPECT_EQ(Button(set.setId).downloadState, SetButtonActions::TDS_COMPLETE);
    // One event covers the whole load, not one for each package.
    EXPECT_EQ(ContentUpdates().size(), 1u);
}

TEST_F(SetDownloadTest, AButtonMadeAgainDuringADownloadShowsItAndSeesItEnd) {
    const auto& set = Plain();
    const auto size = std::filesystem::file_size(Sample().root / Package(set.setId, 0));
    server->Throttle(static_cast<int>(size * 8 / 1000) + 1);
    Tap("Series_" + set.seriesId);
    Settle();
    Tap("Set_" + set.setId);
    ASSERT_TRUE(StepUntil([&] { return Button(set.setId).objAccess->downloadFill->fillAmount() > 0.1f; }));
    // An owned-card change makes every button of the grid again.
    engine::GameObject* old = &Find("Set_" + set.setId);
    // Replaces the buttons while the download is still running, so the new button has to learn
    // about a load that it did not start.
    for (auto* grid : engine::World::Current()->FindObjectsOfType<PopulateSetGrid>()) grid->Repopulate();
    runtime.StepFrames(5);
    ASSERT_NE(&Find("Set_" + set.setId), old);
    SetButtonActions& remade = Button(set.setId);
    EXPECT_EQ(remade.downloadState, SetButtonActions::TDS_DOWNLOADING);
    EXPECT_EQ(IconState(set.setId), "Downloading");
    const float shown = remade.objAccess->downloadFill->fillAmount();
    // The old button had passed 0.1 before it was replaced; the new one must take up that progress
    // rather than begin again at zero.
    EXPECT_GT(shown, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return !Loading(set.setId); }));
    runtime.StepFrames(3);
    EXPECT_EQ(Button(set.setId).downloadState, SetButtonActions::TDS_COMPLETE);
    EXPECT_EQ(IconState(set.setId), "Done");
    EXPECT_FLOAT_EQ(Button(set.setId).objAccess->downloadFill->fillAmount(), 1);
}

TEST_F(SetDownloadTest, ALaterReleaseMissingFromTheCacheShowsTheUpdateLook) {
    const auto& set = TwoReleases();
    Tap("Series_" + set.seriesId);
    Settle();
    EXPECT_FALSE(Button(set.setId).objAccess->updateIcon->activeSelf())
        << "nothing here yet: the download look";
    EXPECT_EQ(IconState(set.setId), "Waiting");
    ASSERT_TRUE(Run(bundles->CacheAssetBundle(Package(set.setId, 0))));
    // The cache is written on a worker.
    ASSERT_TRUE(StepUntil([&] { return bundles->IsAssetBundleDownloaded(Package(set.setId, 0), true); }));
    // Makes the buttons again so that their look reflects the cache as it is now, with release 0
    // present and release 1 absent.
    for (auto* grid : engine::World::Current()->FindObjectsOfType<PopulateSetGrid>()) grid->Repopulate();
    Settle();
    EXPECT_TRUE(Button(set.setId).objAccess->updateIcon->activeSelf());
    EXPECT_FALSE(Button(set.setId).objAccess->downloadIcon->gameObject().activeSelf());
}

class SetDownloadOutcomeTest : public SetDownloadTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SetDownloadOutcomeTest, LookStateAndEventThenWhatTheNextTapDoes) {
    const Case& c = GetParam();
    engine::BuildFlags::SetDevelopmentBuild(c.development);
    const auto& set = c.set();
    // Each pair chooses the id and release to spoil: {true, 0} is release 0 of the alternate id.
    // The count of 1000 is there to outlast the retries, and the later loop with 0 lifts it before
    // the next tap.
    for (const auto& [alternate, index] : c.failing)
        server->Spoil(Package(alternate ? set.alternateId : set.setId, index), 1000);
    TapSet(set.setId);
    SetButtonActions& button = Button(set.setId);
    EXPECT_EQ(DialogShown(), c.dialog);
    EXPECT_EQ(button.partialLoad, c.partialLoad);
    // This state means that the load has ended, not that it succeeded: it is expected even when
    // every package failed. The outcome shows in the dialog, partialLoad and the event's result;
    // partialLoad alone is false for a full failure as well as for a full success.
    EXPECT_EQ(button.downloadState, SetButtonActions::TDS_COMPLETE);
    EXPECT_EQ(IconState(set.setId), "Done");
    EXPECT_TRUE(view->currentSetId.empty()) << "a load never opens the set view";
    EXPECT_FALSE(Shown("SetGoalsScreen"));
    auto events = ContentUpdates();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Text("set_name"), set.setId);
    EXPECT_EQ(events[0].Text("result"), c.result);
    EXPECT_GT(events[0].Number("download_start_time"), 1.7e9);
    // Equal times are accepted, since a short load can begin and end on the same clock reading.
    EXPECT_LE(events[0].Number("download_start_time"), events[0].Number("download_end_time"));
    // Expected in every case, so the stored mark does not tell a good load from a failed one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(set.setId + "_loaded"), 1);

    // The next tap opens the set when it loaded whole or in part; after a full failure it tries again.
    for (const auto& [alternate, index] : c.failing)
        server->Spoil(Package(alternate ? set.alternateId : set.setId, index), 0);
    // The dialog is closed first so that the next tap is made on the set button without it.
    if (DialogShown()) {
        Tap("Ui_ok");
        Settle();
    }
    TapSet(set.setId);
    if (c.partialLoad || c.failing.empty()) {
        EXPECT_EQ(view->currentSetId, set.setId);
    } else {
        EXPECT_TRUE(view->currentSetId.empty());
        // After a full failure the previous tap loaded the packages, which no longer fail, without
        // opening the set; it takes this further tap to open it.
        TapSet(set.setId);
        EXPECT_EQ(view->currentSetId, set.setId);
    }
    // The full-failure cases have loaded twice by now, yet the second load adds no event.
    EXPECT_EQ(ContentUpdates().size(), 1u) << "sent once per set";
}

// LaterReleaseFails and DevelopmentBuildLaterFails spoil the same package and are both partial
// loads. The build flag alone turns the quiet "Complete" into a dialog and "Failure".
INSTANTIATE_TEST_SUITE_P(
    Cases, SetDownloadOutcomeTest,
    ::testing::Values(
        Case{"OnePackageLoads", Plain, {}, false, false, false, "Complete"},
        Case{"OnePackageFails", Plain, {{false, 0}}, false, true, false, "Failure"},
        Case{"LaterReleaseFails", TwoReleases, {{false, 1}}, false, false, true, "Complete"},
        Case{"BothReleasesFail", TwoReleases, {{false, 0}, {false, 1}}, false, true, false, "Failure"},
        Case{"AlternateFails", WithAlternate, {{true, 0}}, false, false, true, "Complete"},
        Case{"SetAndAlternateFail", WithAlternate, {{false, 0}, {true, 0}}, false, true, false, "Failure"},
        Case{"DevelopmentBuildLaterFails", TwoReleases, {{false, 1}}, true, true, true, "Failure"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace browse_test
