// SPDX-License-Identifier: MIT
#include "catalogue/data/DefaultCardNotesBuilder.h"

namespace catalogue::DataAccess {

// Hands out one shared list pairing card-kind flags with label text; it is built on the first call
// and returned by reference on each call. Entries keep the order written here, not bit order:
// Kind_33 comes before Kind_05.
const std::vector<std::pair<FormatFlags, std::string>>&
DefaultCardNotesBuilder::formatFlagsToPropertiesMappings() {
    static const std::vector<std::pair<FormatFlags, std::string>> labels = {
        {FormatFlags::Kind_04, "GLIMMER"}, {FormatFlags::Kind_14, "UMBRAL"},
        {FormatFlags::Kind_33, "ember"},   {FormatFlags::Kind_34, "TIDEMARK"},
        {FormatFlags::Kind_05, "ECHO"},    {FormatFlags::Kind_06, "PRIME"},
        {FormatFlags::Kind_12, "BOND"},    {FormatFlags::Kind_20, "RADIANT"},
        {FormatFlags::Kind_25, "SURGE"},   {FormatFlags::Kind_26, "APEX"},
        {FormatFlags::Kind_27, "NEXUS"},   {FormatFlags::Kind_29, "ZENITH"},
    };
    return labels;
}

}  // namespace catalogue::DataAccess
