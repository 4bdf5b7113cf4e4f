// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/data/DataRowWrapper.h"
#include "catalogue/manager/CardIdentifier.h"
#include "telemetry/TelemetryValue.h"

namespace ui::scan {

// The scanned card's like-query: every row of its set whose printed number contains the card id.
std::string LikeQuery(const std::string& cardID);

// The card's own row: of the like-query's rows the one whose printed number is the card id, alternate
// letter included ("12" finds 112 and 120 too, and "12a"). None when the set has no table or no such
// row, or the query fails.
std::shared_ptr<catalogue::DataRowWrapper> FindCardRow(const catalogue::CardIdentifier& card);

// How the result overlay ended, for the "card-scanned" event.
enum class ScanOutcome { MainClose, Picked, ClosedWithoutPick };

// The "card-scanned" event's data, in its key order; counts are read now. card is the shown card (main
// close) or the pick, and is not read for a close without a pick.
std::shared_ptr<Oxel::Telemetry::TelemetryData> CardScannedData(ScanOutcome outcome,
                                                                const catalogue::CardIdentifier* card);
// Sends it on the telemetry manager; then, for the main close and a pick, draws a new scan id.
void SendCardScanned(ScanOutcome outcome, const catalogue::CardIdentifier* card);

}  // namespace ui::scan
