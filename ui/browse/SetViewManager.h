// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/manager/SetInfo.h"
#include "core/singletons/MonoSingleton.h"

// The set view: the cards of one set with its goal bar, filters and pager.
class SetViewManager : public MonoSingleton<SetViewManager> {
  public:
    std::string currentSetId;
    std::shared_ptr<catalogue::SetInfo> currentSetInfo;

    void OpenSubMenu(const std::shared_ptr<catalogue::SetInfo>& selectedSet);
    void ExecuteQueryIfYoungsterEnabled();
};
