// SPDX-License-Identifier: MIT
#include "catalogue/manager/DataRowWrapperExtensions.h"

#include <algorithm>
#include <map>

#include "catalogue/manager/CatalogueLanguage.h"
#include "engine/base/AsciiText.h"

namespace catalogue {
namespace {

// Builds image file names, resource folders, the localised card name and the shader material name
// from one card row. The localised forms embed the upper-cased current language tag, read anew on
// each call, while the English forms fix it to EN. Cell texts pass through one helper that turns a
// missing row, an unknown column or a null cell into empty text, so the name and material rules
// work on plain strings.
std::string Lang() {
    return engine::AsciiUpper(CatalogueLanguage::Current());
}

std::string CellText(const DataRowWrapper& row, const char* column) {
    const DataRow r = row.GetRow();
    if (!r) return {};
    const int index = r.Table()->ColumnIndex(column);
    if (index < 0 || r.IsNull(index)) return {};
    return r.Text(index);
}

bool ContainsAny(const std::string& text, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const char* p) { return text.find(p) != std::string::npos; });
}

}  // namespace

// Set id "A1", card number 7 and language "fr" give "A1_7_FR"; the number is not padded with
// zeros.
std::string DataRowWrapperExtensions::GetLocalizedImageFileName(const DataRowWrapper& row) {
    return row.GetSetId() + "_" + std::to_string(row.CardNumber()) + "_" + Lang();
}

std::string DataRowWrapperExtensions::GetEnglishImageFileName(const DataRowWrapper& row) {
    return row.GetSetId() + "_" + std::to_string(row.CardNumber()) + "_EN";
}

std::string DataRowWrapperExtensions::GetLocalizedThumbnailFilePath(const DataRowWrapper& row) {
    return "CardImages/Thumbnails/" + row.GetSetId() + "/" + Lang() + "/";
}

std::string DataRowWrapperExtensions::GetEnglishThumbnailFilePath(const DataRowWrapper& row) {
    return "CardImages/Thumbnails/" + row.GetSetId() + "/EN/";
}

std::string DataRowWrapperExtensions::GetLocalizedFullCardFilePath(const DataRowWrapper& row) {
    return "CardImages/FullCards/" + row.GetSetId() + "/" + Lang() + "/";
}

std::string DataRowWrapperExtensions::GetEnglishFullCardFilePath(const DataRowWrapper& row) {
    return "CardImages/FullCards/" + row.GetSetId() + "/EN/";
}

std::string DataRowWrapperExtensions::GetLocalizedCardName(const DataRowWrapper& row) {
    // The column follows the language: tag "fr" reads "FR Card Name". A table without that column
    // gives an empty name, not the English one.
    const std::string column = Lang() + " Card Name";
    std::string name = CellText(row, column.c_str());
    // Removes the double quotes anywhere in the name, not just a surrounding pair.
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    return name;
}

std::optional<std::string> DataRowWrapperExtensions::GetShaderMaterialName(const DataRowWrapper& row) {
    return ShaderMaterialName(CellText(row, "EN Format"), CellText(row, "Dust Rarity Code"),
                              CellText(row, "EN Type"));
}

std::optional<std::string> DataRowWrapperExtensions::ShaderMaterialName(const std::string& f,
                                                                        const std::string& r,
                                                                        const std::string& t) {
    static const std::map<std::string, std::string> byType{
        {"D", "Darkness"}, {"G", "Grass"},    {"F", "Fighting"}, {"C", "Basic"},
        {"M", "Steel"},    {"L", "Electric"}, {"N", "Dragon"},   {"W", "Water"},
        {"P", "Psychic"},  {"R", "Fire"},     {"Y", "Fairy"}};
    // The tests run in order and the first result wins. They look for case-sensitive substrings,
    // so a format may satisfy several of them.
    if (ContainsAny(f, {"G", "^", "Y", "\xC3\xA8"})) {
        if (r == "RR") return "Rainbow";
        // A type outside the table does not end the search: format "GS", rarity "RU" and type "X"
        // fall through to the next test and give "Supporter".
        if (auto it = byType.find(t); it != byType.end()) return it->second;
    }
    if (f.find('S') != std::string::npos) {
        if (r == "RU") return "Supporter";
        if (r == "RR") return "Rainbow";
    }
    if (ContainsAny(f, {"I", "T", "R"})) {
        if (r == "SR") return "Item";
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace catalogue
