// SPDX-License-Identifier: MIT
// scanimage --hashes FILE IMAGE...   (FILE: the hash table's bytes)
// scanimage --content DIR IMAGE...   (DIR: a content tree holding the "hashes" package)
// Prints one line per image: path, label or "none", the deciding rule, the runner-ups (comma-separated),
// separated by tabs.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/log/Log.h"
#include "engine/packages/PackageArchive.h"
#include "scanner/ClassifyCard.h"
#include "scanner/HashMatcher.h"
#include "tools/contenthash/ContentHash.h"

namespace {

// Classifies picture files with the card scanner and prints a tab-separated line for each one it
// can read. The hash table's bytes come first, from a plain file or from an entry of a package
// archive, and are loaded into a single HashMatcher that serves all images. Each image is then
// read, decoded, flipped, classified and printed in turn. A failure with the table ends the run,
// while an unreadable image is counted and skipped. Results go to stdout and faults to stderr.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Usage() {
    std::cerr << "usage: scanimage (--hashes FILE | --content DIR) IMAGE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The least is a mode, its path and one image. The size is tested first, so args[0] is not
    // read from an empty list.
    if (args.size() < 3 || (args[0] != "--hashes" && args[0] != "--content")) return Usage();
    engine::Debug::SetEchoToStderr(false);

    std::string tableBytes;
    if (args[0] == "--hashes") {
        if (!ReadFile(args[1], tableBytes)) {
            std::cerr << "scanimage: cannot read " << args[1] << "\n";
            return 1;
        }
    } else {
        std::string archive;
        const auto path = std::filesystem::path(args[1]) / "hashes";
        if (!ReadFile(path, archive)) {
            std::cerr << "scanimage: cannot read " << path.string() << "\n";
            return 1;
        }
        try {
            const auto package = engine::packages::PackageArchive::Read(archive);
            for (const auto& entry : package.entries()) {
                // The loop goes on after a match, so the last entry of that name wins.
                if (entry.name == "hashes") tableBytes = entry.bytes;
            }
        } catch (const engine::packages::PackageError& e) {
            std::cerr << "scanimage: " << path.string() << ": " << e.what() << "\n";
            return 1;
        }
        // This covers both an archive without the entry and an entry with no bytes.
        if (tableBytes.empty()) {
            std::cerr << "scanimage: " << path.string() << " holds no asset \"hashes\"\n";
            return 1;
        }
    }

    scanner::HashMatcher matcher;
    try {
        // The span only views tableBytes, which is declared before the matcher and so outlives it.
        matcher.LoadHashTable(
            std::span(reinterpret_cast<const std::uint8_t*>(tableBytes.data()), tableBytes.size()));
    } catch (const scanner::HashTableError& e) {
        std::cerr << "scanimage: " << e.what() << "\n";
        return 1;
    }

    int failures = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::string encoded;
        cv::Mat frame;
        // When the file cannot be read, frame stays empty, so the next test covers failed reads
        // and empty decodes alike.
        if (ReadFile(args[i], encoded)) frame = contenthash::DecodeToRgba(encoded);
        if (frame.empty()) {
            std::cerr << "scanimage: cannot read image " << args[i] << "\n";
            ++failures;
            continue;
        }
        // A picture file is top row first; the scanner takes frames as the camera delivers them.
        cv::flip(frame, frame, 0);
        scanner::MatchRule rule{};
        const auto results = scanner::ClassifyFrame(frame, 0, matcher, false, &rule);
        std::cout << args[i] << '\t';
        // No result and an empty list differ: the first prints "no-card", the second the rule that
        // ClassifyFrame wrote through the pointer. Both keep the last tab, so each line has four
        // columns.
        if (!results) {
            std::cout << "none\tno-card\t\n";
            continue;
        }
        if (results->empty()) {
            std::cout << "none\t" << scanner::MatchRuleName(rule) << "\t\n";
            continue;
        }
        std::cout << results->front().First << '\t' << scanner::MatchRuleName(rule) << '\t';
        // Starts at 1, as the front is the label already printed; results A, B and C end the line
        // with "B,C".
        for (std::size_t r = 1; r < results->size(); ++r)
            std::cout << (r > 1 ? "," : "") << (*results)[r].First;
        std::cout << '\n';
    }
    // An image that matches nothing is no failure; only unreadable ones turn the exit code to 1.
    return failures == 0 ? 0 : 1;
}
