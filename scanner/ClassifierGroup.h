// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/packages/Asset.h"

namespace scanner {

// An earlier classifier's files: its graph and the label file naming its classes, one per line.
class ClassifierGroup {
  public:
    using TextAsset = engine::packages::TextAsset;

    ClassifierGroup() = default;
    // The image size belonged to the classifier itself and is not kept.
    ClassifierGroup(std::shared_ptr<const TextAsset> classifierGraphFile,
                    std::shared_ptr<const TextAsset> classifierLabelFile, int image_size);

    // The label file's lines without the empty ones, read on first use and kept; empty while there is no
    // file.
    const std::vector<std::string>& LabelList();

    std::string groupName;
    std::shared_ptr<const TextAsset> labelFile;
    std::shared_ptr<const TextAsset> classifierFile;

  private:
    std::optional<std::vector<std::string>> labelList;
};

}  // namespace scanner
