// SPDX-License-Identifier: MIT
#include "scanner/SavedHash.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "scanner/ImageHasher.h"

namespace scanner {

// Holds one hash matrix and carries it to and from a file of raw bytes, with ImageHasher doing the
// conversion both ways. A loaded hash has IsManaged false, so Dispose releases its matrix; one
// built with true keeps its matrix through Dispose.
SavedHash::SavedHash(cv::Mat hashMat, bool managed) : HashMat(std::move(hashMat)), IsManaged(managed) {}

void SavedHash::Dispose() {
    if (!IsManaged) ImageHasher::ReleaseMarshalledMat(HashMat);
}

void SavedHash::Save(const std::filesystem::path& dataFolder, const std::string& subfolder,
                     const std::string& filename) const {
    engine::Debug::Log("ImageHahser.Save(" + subfolder + ", " + filename);
    const auto bytes = ImageHasher::HashMatToBytes(HashMat);
    const auto path = dataFolder / subfolder / (filename + ".bytes");
    // The stream replaces an existing file but creates no folders, so a missing subfolder ends in
    // the throw below.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write " + path.string());
}

SavedHash SavedHash::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + path.string());
    // The buffer iterators take every byte as it is; formatted reading would skip bytes that look
    // like whitespace.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return ImageHasher::BytesToSavedHash(bytes);
}

}  // namespace scanner
