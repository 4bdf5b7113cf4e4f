// SPDX-License-Identifier: MIT
// The card table stream: read and keyed as a downloaded card table is, then every card's cells read.
#include <stdexcept>

#include "catalogue/data/CardDataPipelineTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        catalogue::CardDataPipeline::CardDataTable table(fuzz::Bytes(data, size));
        for (const auto& card : table.Select("")) {
            // A cell of the wrong type is the caller's error to report, not the reader's.
            try {
                (void)card->CardId();
                (void)card->CardNumber();
                (void)card->CardFormat();
                (void)card->BaseEvolution();
                (void)card->IsPromo();
                (void)card->OwnedQuantity();
            } catch (const std::runtime_error&) {
            } catch (const std::invalid_argument&) {
            }
        }
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
