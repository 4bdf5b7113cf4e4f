// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/manager/SetInfo.h"
#include "content/network/RestProgress.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "ui/browse/SetButtonActions.h"

// The thumbnail package loads of the sets, kept on the start-up coordinator's long-lived object. A set's
// load outlives the buttons that show it (owned-card changes make every button again), so its state
// lives here by set id: a tap while the set's load runs starts nothing, and a button made again shows
// the load it joins.
class ThumbnailLoads : public engine::MonoBehaviour {
  public:
    struct State {
        SetButtonActions::ThumbnailDownloadState downloadState = SetButtonActions::TDS_IDLE;
        bool partialLoad = false;
        bool running = false;
        // 0 to 1 over the packages the running load downloads.
        float progress = 0;
    };

    // One thumbnail package of a set: its name and where it stands.
    struct Package {
        std::string name;
        bool exists = false;
        bool loaded = false;
        bool cached = false;
    };

    // The registry on the coordinator's object, else on the catalogue's; made on first use. None when
    // neither is there.
    static ThumbnailLoads* Get();
    // The registry when it has been made.
    static ThumbnailLoads* Find();

    // Every package of the set for releases 0..newestIndex, each release's set id first, then each
    // alternate id, in that order.
    static std::vector<Package> PackagesOf(const catalogue::SetInfo& set, int newestIndex);

    State& StateOf(const std::string& setId) { return states[setId]; }
    // The button that shows the set now; none while it has none.
    SetButtonActions* ButtonOf(const std::string& setId) const;
    void SetButton(const std::string& setId, SetButtonActions& button);
    void ForgetButton(const std::string& setId, const SetButtonActions& button);

    // The progress routine of one downloaded package (index of count): follows the download to its end,
    // writing the share of the whole load done into the state and the set's button.
    static engine::Routine ProgressBarCallback(engine::Ref<ThumbnailLoads> loads, std::string setId,
                                               int index, int count,
                                               std::shared_ptr<content::RestProgress> progress);

    // Starts the tap routine of the set unless a load of it runs; false when it did not start.
    bool StartTap(std::shared_ptr<catalogue::SetInfo> set, int newestIndex);

    std::map<std::string, State> states;
    std::map<std::string, engine::Ref<SetButtonActions>> buttons;

  private:
    engine::Routine Tap(std::shared_ptr<catalogue::SetInfo> set, int newestIndex);
    void SetDownloadState(const std::string& setId, SetButtonActions::ThumbnailDownloadState state);
    void SetPartialLoad(const std::string& setId);
    SetButtonParts* PartsOf(const std::string& setId) const;
    void SendContentUpdate(const std::string& setId, bool failed, double startSeconds);
};
