// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/routine/MonoBehaviour.h"

namespace engine {

// One cell of a recycling list view: made from a template, shown for one data index at a time and
// handed out again for another when it scrolls away.
class ListCellView : public MonoBehaviour {
  public:
    // The template it was made from; the list reuses it only for that template.
    const std::string& cellIdentifier() const { return cellIdentifier_; }
    // Its place among the list's cells (a looping list has each data index several times) and the data
    // it shows; -1 while recycled.
    int cellIndex() const { return cellIndex_; }
    int dataIndex() const { return dataIndex_; }
    bool active() const { return active_; }

    // The list asks a cell to show its data again without rebinding it.
    virtual void RefreshCellView() {}

  private:
    friend class RecyclingListView;
    std::string cellIdentifier_;
    int cellIndex_ = -1;
    int dataIndex_ = -1;
    bool active_ = false;
};

}  // namespace engine
