// SPDX-License-Identifier: MIT
#include "ui/scan/ScannedCardRow.h"

#include <exception>

#include "catalogue/manager/CardDatabase.h"
#include "catalogue/manager/PlayerCardsOwned.h"
#include "catalogue/table/DataTable.h"
#include "core/startup/LoadingCoordinator.h"
#include "core/util/Guid.h"
#include "engine/base/AsciiText.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "telemetry/TelemetryEvent.h"
#include "telemetry/TelemetryManager.h"
#include "telemetry/TelemetryManagerWrapper.h"

namespace ui::scan {
namespace {

// Finds the table row of a scanned card and reports how the result overlay ended. FindCardRow
// narrows a set with a like-query and then compares printed numbers exactly. CardScannedData uses
// that row for the card's type and adds library counts and the scan id, and SendCardScanned sends
// the result before it changes the id.
std::string PrintedNumber(const catalogue::DataRowWrapper& row) {
    const catalogue::DataRow source = row.GetRow();
    const catalogue::DataTable* table = source.Table();
    if (!table) return {};
    const int column = table->ColumnIndex("EN Card #");
    return column < 0 ? std::string() : table->Text(source, column);
}

}  // namespace

// The id goes into the pattern as it stands: "12" gives [EN Card #] like '%12%'.
std::string LikeQuery(const std::string& cardID) {
    return "[EN Card #] like '%" + cardID + "%'";
}

std::shared_ptr<catalogue::DataRowWrapper> FindCardRow(const catalogue::CardIdentifier& card) {
    auto* database = catalogue::CardDatabase::instance();
    if (!database) return nullptr;
    try {
        const auto rows = database->QuerySet(engine::AsciiUpper(card.SetID), LikeQuery(card.CardID));
        if (!rows) return nullptr;
        // The query only narrows the choice; this comparison decides, ignoring case, and the first
        // match wins. For "12a" a printed "12A" matches, while "112a" does not.
        for (const auto& row : *rows)
            if (row && engine::AsciiLower(PrintedNumber(*row)) == engine::AsciiLower(card.CardID)) return row;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("No row for the scanned card: ") + e.what());
    }
    return nullptr;
}

std::shared_ptr<Oxel::Telemetry::TelemetryData> CardScannedData(ScanOutcome outcome,
                                                                const catalogue::CardIdentifier* card) {
    using namespace Oxel::Telemetry;
    auto data = std::make_shared<TelemetryData>();
    auto* owned = catalogue::PlayerCardsOwned::instance();
    const int total = owned ? owned->NumCardsOwnedTotal() : 0;
    // A null card is reported as a close without a pick whatever the outcome says, so the code
    // below may dereference it. The set count is -1 here, which keeps it apart from a real count
    // of 0.
    if (outcome == ScanOutcome::ClosedWithoutPick || !card) {
        data->Set("Result", Integer(0));
        data->Set("is_backup", TelemetryValue(false));
        data->Set("card_set", Text(""));
        data->Set("card_num", Text("-1"));
        data->Set("card_type", Text(""));
        data->Set("scan_uuid", Text(""));
        data->Set("set_card_in_library", Integer(-1));
        data->Set("total_cards_in_library", Integer(total));
        return data;
    }
    // A card the loaded tables do not hold has no kind: it is sent as "" like a close without a pick.
    const auto row = FindCardRow(*card);
    auto* coordinator = core::LoadingCoordinator::instance();
    data->Set("Result", Integer(1));
    // True only for a card picked from the alternatives; the main close sends false.
    data->Set("is_backup", TelemetryValue(outcome == ScanOutcome::Picked));
    data->Set("card_set", Text(card->SetID));
    data->Set("card_num", Text(card->CardID));
    data->Set("card_type", Text(row ? catalogue::DataAccess::ToString(row->CardFormat()) : std::string()));
    data->Set("scan_uuid", Text(coordinator ? coordinator->scanGuid() : std::string()));
    data->Set("set_card_in_library", Integer(owned ? owned->NumCardsOwnedInSet(card->SetID) : 0));
    data->Set("total_cards_in_library", Integer(total));
    return data;
}

void SendCardScanned(ScanOutcome outcome, const catalogue::CardIdentifier* card) {
    // Built before the new scan id is drawn, so the event carries the id of the scan that just
    // ended. The id is replaced afterwards even when no telemetry manager was there to send, while
    // a close without a pick keeps it.
    auto data = CardScannedData(outcome, card);
    if (auto* wrapper = TelemetryManagerWrapper::instance(); wrapper && wrapper->Manager)
        wrapper->Manager->Send(std::make_shared<Oxel::Telemetry::CustomEvent>(
            "card-scanned", data, Oxel::Telemetry::Verbosity::Verbose));
    if (outcome == ScanOutcome::ClosedWithoutPick) return;
    if (auto* coordinator = core::LoadingCoordinator::instance())
        coordinator->SetScanGuid(core::NewGuidText());
}

}  // namespace ui::scan
