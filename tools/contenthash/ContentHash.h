// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "scanner/HashSaveFile.h"
#include "tools/contentpack/ContentPack.h"

namespace contenthash {

struct LabelledImage {
    std::string label;  // a card key
    cv::Mat rgba;       // the upright card, as the scanner's warp hands it over
};

// An encoded image (PNG, JPEG) as upright RGBA; empty when it does not decode.
cv::Mat DecodeToRgba(const std::string& encoded);

// The full card images among packages: a package holding one picture named like itself whose name is a
// card key. Thumbnail and table packages are left out.
std::vector<LabelledImage> CardImagesFromPackages(const std::vector<contentpack::PackageSpec>& packages);

// The thumbnails of one language among packages, each labelled with its card key: the catalogue that has
// no full images hashes these, so that its table has an entry per card all the same.
std::vector<LabelledImage> ThumbnailImagesFromPackages(const std::vector<contentpack::PackageSpec>& packages,
                                                       const std::string& lang);

// One entry per image, in order, hashed exactly as the scanner hashes a straightened card.
scanner::HashSaveFile BuildHashTable(const std::vector<LabelledImage>& images);

// The "hashes" package: the text asset "hashes" holding the table.
contentpack::PackageSpec HashesPackage(const scanner::HashSaveFile& table);
// The "hashes" package for the card images among packages, or, when there are none, for their English
// thumbnails: what contentgen adds to the content.
contentpack::PackageSpec HashesPackageFor(const std::vector<contentpack::PackageSpec>& packages);

}  // namespace contenthash
