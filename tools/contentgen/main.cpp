// SPDX-License-Identifier: MIT
#include <cstdio>
#include <string>
#include <vector>

#include "tools/contentgen/lib/ContentGen.h"

// Hands the command-line words to ParseOptions and then runs Generate, exiting with 2 for bad
// arguments, 1 for a failed generation and 0 for success or help.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const contentgen::ParsedOptions parsed = contentgen::ParseOptions(args);
    // Checked before help, so a faulty command line fails even when it also asks for help.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "contentgen: %s\n%s", parsed.error.c_str(), contentgen::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(contentgen::UsageText().c_str(), stdout);
        return 0;
    }
    const std::string error = contentgen::Generate(parsed.options);
    if (!error.empty()) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
