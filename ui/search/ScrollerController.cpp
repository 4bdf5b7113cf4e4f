// SPDX-License-Identifier: MIT
#include "ui/search/ScrollerController.h"

#include <algorithm>

#include "catalogue/manager/CardDatabase.h"
#include "content/localization/LocTMP.h"
#include "content/localization/LocalizationManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "ui/search/CardThumbnailCellView.h"
#include "ui/search/CardThumbnails.h"
#include "ui/search/CardViewerLink.h"
#include "ui/search/CurrentLanguage.h"
#include "ui/search/GoalBarLink.h"
#include "ui/shell/DebugManager.h"

namespace {

// Turns a list of cards into lines for a recycling list and reveals the cards one after another.
// SetupScroller rebuilds the data and reloads the list, which asks for the number, size and view
// of its lines through the data source methods. It also sets needToReveal, and Update starts the
// reveal once the grid is active. A line without card data stands for the information line, and
// the other lines hold up to three cards.
constexpr const char* kCardReveal = "Active";

// Whether a search left out sets whose thumbnails are not downloaded. Only ids that name a set
// description count: a set's alternate ids come along with it in a selection and have none.
bool SomeSetsOmitted(const std::set<std::string>& expansions) {
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return false;
    std::set<std::string> downloaded;
    for (const auto& info : database->GetAllSetInfosWithDownloadedThumbnails())
        if (info) downloaded.insert(info->setId);
    // An empty selection means the search covered every set, so comparing counts is enough: 40
    // downloaded out of 42 means some were left out.
    if (expansions.empty()) return downloaded.size() < database->GetAllSetInfos().size();
    return std::any_of(expansions.begin(), expansions.end(), [&](const std::string& id) {
        return database->setInfosByName.count(id) && !downloaded.count(id);
    });
}

}  // namespace

void ScrollerController::SetupScroller(const catalogue::DataRowWrapperList& thumbnails,
                                       const std::set<std::string>* expansions) {
    // The hookup runs only until the list is found, so later fills do not add the scroll listener
    // a second time.
    if (!myScroller) {
        myScroller = GetComponent<engine::RecyclingListView>();
        if (!myScroller) return;
        myScroller->SetDataSource(this);
        engine::Ref<ScrollerController> self(this);
        myScroller->scrollerScrolled.AddListener(
            [self](engine::RecyclingListView& list, engine::Vector2 v, float p) {
                if (self) self->OnScrollerScrolled(list, v, p);
            });
    }
    data.clear();
    myScroller->ClearAll();
    // Reloading while the data is empty makes the list let go of the old lines before the new ones
    // are built.
    myScroller->ReloadData(0);

    if (expansions && SomeSetsOmitted(*expansions)) {
        // Its cardData stays unset, which is how GetCellView tells it from a line of cards. Added
        // first, it stands at the top of the grid.
        ScrollerData info;
        auto* rect =
            SearchMessage ? dynamic_cast<engine::RectTransform*>(&SearchMessage->transform()) : nullptr;
        info.cellSize = rect ? rect->rect().height : kInfoLineHeight;
        data.push_back(std::move(info));
    }

    shown_ = thumbnails;
    std::vector<std::string> sets;
    for (const auto& card : shown_)
        if (card) sets.push_back(card->GetSetId());
    // Sorting brings equal ids together, since unique drops only neighbouring duplicates: A, B, A
    // becomes A, A, B and then A, B.
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    // Must run before the lines are cut: removing cards afterwards would leave gaps in them.
    ui::search::CardThumbnails::Take(sets, ui::search::CurrentLanguageTag())->KeepCardsWithThumbnails(shown_);

    // Seven cards give lines of 3, 3 and 1; the min keeps the last slice inside the list.
    for (size_t i = 0; i < shown_.size(); i += kCardsPerLine) {
        ScrollerData line;
        line.cardData = catalogue::DataRowWrapperList(
            shown_.begin() + static_cast<long>(i),
            shown_.begin() + static_cast<long>(std::min(shown_.size(), i + kCardsPerLine)));
        data.push_back(std::move(line));
    }
    myScroller->ReloadData(0);

    // The viewer gets the filtered list, so it holds the same cards in the same order as the grid.
    if (CardViewerLink* viewer = CardViewerLink::Current()) viewer->SetCurrentCardList(shown_, this);
    if (auto* debug = DebugManager::instance()) debug->SetCurrentCardList(shown_);
    needToReveal = true;
}

void ScrollerController::SetNoResultsText(const std::string& setTitle, const std::string& goalTitle) {
    if (!NoResultsMessage) return;
    // The information line counts as data too, so the message stays hidden while that line is
    // shown.
    NoResultsMessage->SetActive(data.empty());
    // The argument includes inactive children, as the message may have just been switched off.
    auto* text = NoResultsMessage->GetComponentInChildren<content::LocTMP>(true);
    auto* strings = content::LocalizationManager::instance();
    if (!text || !strings) return;
    const GoalBarLink* goalBar = GoalBarLink::Current();
    // The filter wording is used only when the grid is empty and the goal bar has a total above 0.
    const bool filtered = data.empty() && goalBar && goalBar->GoalTotal() > 0;
    text->SetTextByIDFormat(filtered ? "ui_browse_noresults_filter" : "ui_browse_noresults",
                            {strings->GetString(goalTitle), strings->GetString(setTitle)});
}

// Reaches only the line views present now; lines scrolled in later get their state through
// SetData.
void ScrollerController::RefreshAllOwnedCardsDisplay() {
    for (auto* cell : gameObject().GetComponentsInChildren<CardThumbnailCellView>())
        cell->RefreshOwnedCardsDisplay();
}

int ScrollerController::GetNumberOfCells(engine::RecyclingListView&) {
    return static_cast<int>(data.size());
}

float ScrollerController::GetCellViewSize(engine::RecyclingListView&, int dataIndex) {
    return dataIndex >= 0 && dataIndex < static_cast<int>(data.size())
               ? data[static_cast<size_t>(dataIndex)].cellSize
               : 0;
}

// Picks the template by the kind of line; an index outside the data gives no view. Views are
// reused, so a card line is filled again each time it is asked for.
engine::ListCellView* ScrollerController::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(data.size())) return nullptr;
    ScrollerData& line = data[static_cast<size_t>(dataIndex)];
    if (!line.cardData) {
        line.cellSize = kInfoLineHeight;
        return list.GetCellView(infoViewPrefab);
    }
    engine::ListCellView* view = list.GetCellView(cellViewPrefab);
    if (auto* cell = dynamic_cast<CardThumbnailCellView*>(view)) cell->SetData(line);
    return view;
}

void ScrollerController::Update() {
    // The request waits while the grid is inactive and is cleared before the routine starts, so
    // each fill is revealed once.
    if (!needToReveal || !gameObject().activeInHierarchy()) return;
    needToReveal = false;
    StartRoutine(Reveal());
}

// Hides all the cards first, then shows them one by one, 0.01 seconds apart: twelve slots take at
// least 0.12 seconds. The animators are held as Refs and tested after each wait, since a line may
// be gone by then.
engine::Routine ScrollerController::Reveal() {
    std::vector<engine::Ref<engine::Animator>> animators;
    for (auto* cell : gameObject().GetComponentsInChildren<CardThumbnailCellView>())
        for (auto* animator : cell->gameObject().GetComponentsInChildren<engine::Animator>()) {
            animator->SetBool(kCardReveal, false);
            animators.push_back(animator);
        }
    for (const auto& animator : animators) {
        co_await engine::Seconds{kCardRevealDelaySeconds};
        if (animator) animator->SetBool(kCardReveal, true);
    }
    co_await engine::NextFrame{};
}
