// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/ILayout.h"

namespace engine {

// Overrides the sizes an object reports to its parent's layout group; -1 leaves a size to the others.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
  public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const override { return minWidth_; }
    // Passing -1 withdraws an override, while 0 is a real size. The same holds for the other size
    // setters.
    void SetMinWidth(float v);
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v);
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v);
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v);
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v);

  protected:
    // Enabling and disabling both request a rebuild, as the overrides start or stop counting.
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Takes the field by reference so that the six size setters share one compare, write and mark
    // step.
    void Set(float& field, float v);
    void SetDirty();

    bool ignoreLayout_ = false;
    // Negative means no opinion, matching the defaults in ILayoutElement, so a new element
    // overrides nothing until a setter is called.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Starts above the 0 that ILayoutElement returns by default, which ranks it apart from
    // elements that keep that default.
    int layoutPriority_ = 1;
};

}  // namespace engine
