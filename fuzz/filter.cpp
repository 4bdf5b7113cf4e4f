// SPDX-License-Identifier: MIT
// The filter language: an expression parsed and run over a small generated card table.
#include <memory>

#include <stdexcept>
#include "catalogue/data/CardDataPipelineTable.h"
#include "fuzz/FuzzSupport.h"
#include "tools/cardtables/CardRowGenerator.h"

namespace {
catalogue::CardDataPipeline::CardDataTable& Table() {
    static auto table = [] {
        cardtables::CardSetOptions options;
        options.cards = 24;
        options.placeholderCards = 2;
        return std::make_unique<catalogue::CardDataPipeline::CardDataTable>(
            cardtables::WriteCardTable(cardtables::GenerateCardTable(options)));
    }();
    return *table;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)Table().Select(fuzz::Text(data, size));
    } catch (const std::runtime_error&) {  // ExpressionError and the cell errors of evaluation
    }
    return 0;
}
