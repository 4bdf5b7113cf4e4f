// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

struct Options {
    std::filesystem::path out;
    // The tree's own base address as the configuration names it; empty: the file:// address of `out`.
    std::string baseUrl;
    int sets = 12;
    int cardsPerSet = 30;
    // Set by --sets or --cards-per-set: the catalogue of benchmark size (tables, descriptions and small
    // thumbnails, no full images).
    bool large = false;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The marker written last, once the whole tree is in place.
inline constexpr const char* kCompleteMarker = ".complete";
// The file the sample's reachability check asks for, at the top of the tree.
inline constexpr const char* kPingFile = "ping.txt";
// The languages the legal texts are written in.
const std::vector<std::string>& LanguageTags();

// Writes the tree; the error text on failure, empty on success.
std::string Generate(const Options& options);

}  // namespace contentgen
