// SPDX-License-Identifier: MIT
#include "ui/scan/LogScannedCardName.h"

// Writes the card name to the label, ignoring the other options.
void LogScannedCardName::CardScanned(const std::string& cardName, const std::vector<std::string>&) {
    if (engine::Text* output = logOutput.get()) output->SetText(cardName);
}
