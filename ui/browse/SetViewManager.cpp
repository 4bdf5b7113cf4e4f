// SPDX-License-Identifier: MIT
#include "ui/browse/SetViewManager.h"

void SetViewManager::OpenSubMenu(const std::shared_ptr<catalogue::SetInfo>& selectedSet) {
    currentSetInfo = selectedSet;
    currentSetId = selectedSet ? selectedSet->setId : std::string();
}

void SetViewManager::ExecuteQueryIfYoungsterEnabled() {}
