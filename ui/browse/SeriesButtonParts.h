// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue/manager/SeriesInfo.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"

// The pictures of a series header.
class SeriesButtonParts : public engine::Component {
  public:
    engine::Ref<engine::Image> seriesPattern;
    engine::Ref<engine::Image> seriesAccent;
    engine::Ref<engine::Image> seriesLogo;
    // The series' title beside its logo.
    engine::Ref<content::LocTMP> seriesTitle;
    // What the user taps to open the series; named "Series_" and the series id.
    engine::Ref<engine::GameObject> headerButton;

    void SetupSeriesButton(const catalogue::SeriesInfo& seriesInfo);
};
