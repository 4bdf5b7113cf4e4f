// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "ui/cardview/FeaturedCardManager.h"
#include "ui/shell/OverlayManager.h"

class FeaturedCardCellView;

// The featured carousel: a looping list of large card images that grow towards the centre, snap to the
// nearest card after a drag, and advance one card a second while the user leaves them alone.
class FeaturedScrollerController : public engine::MonoBehaviour,
                                   public engine::IListViewDataSource,
                                   public PausableScroller {
  public:
    engine::Ref<engine::RecyclingListView> myScroller;
    engine::Template featuredCardPrefab;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0.7f);
    engine::Ref<engine::RectTransform> centerPos;
    float maxDistance = 100;
    float cellWidth = 268;
    float autoScrollDelay = 1;
    float scrollVelLimit = 10000;
    std::vector<FeaturedCardScrollerData> _data;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<FeaturedCardCellView>> listElements;
    std::optional<engine::RoutineHandle> AutoScroller;
    bool canEnableAutoScroll = false;
    std::optional<engine::Seconds> autoScrollWait;
    int currentIdx = 0;

    static constexpr float kFirstJumpTime = 0.5f;
    static constexpr float kReturnJumpTime = 0.01f;
    static constexpr float kMoveTime = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PauseScroll() override;
    void ResumeScroll() override;

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    // The data index of the card nearest the centre.
    int CenterIndex() const;

  private:
    void OnCellCreated(engine::ListCellView& cell);
    void OnScrolled();
    void OnDragStarted();
    void OnDragEnded();
    void Jump(int index, engine::RecyclingListView::TweenType tween, float time);
    void StopAutoScroll();
    engine::Routine FirstJump();
    engine::Routine AutoScroll();
    engine::Routine Snap();

    bool started_ = false;
};
