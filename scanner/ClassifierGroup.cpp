// SPDX-License-Identifier: MIT
#include "scanner/ClassifierGroup.h"

#include <utility>

namespace scanner {

ClassifierGroup::ClassifierGroup(std::shared_ptr<const TextAsset> classifierGraphFile,
                                 std::shared_ptr<const TextAsset> classifierLabelFile, int)
    : labelFile(std::move(classifierLabelFile)), classifierFile(std::move(classifierGraphFile)) {}

const std::vector<std::string>& ClassifierGroup::LabelList() {
    if (labelList) return *labelList;
    static const std::vector<std::string> none;
    if (!labelFile) return none;
    labelList.emplace();
    // Lines end in LF, CR or CR LF; splitting at each CR and LF alone and dropping the empty pieces
    // gives the same labels.
    const std::string& text = labelFile->text();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start) labelList->push_back(text.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return *labelList;
}

}  // namespace scanner
