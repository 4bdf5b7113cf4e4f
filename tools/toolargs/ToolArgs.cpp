// SPDX-License-Identifier: MIT
#include "tools/toolargs/ToolArgs.h"

#include <algorithm>
#include <charconv>

namespace toolargs {

// Reads command-line arguments for tools: a strict, range-checked number parser and a loop that
// sorts arguments into help, options with a value and plain words.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "80x" stops at the x and is refused, and a number too large
    // for int sets ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return {};
    return value;
}

std::string ReadArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued, bool& help,
                     const OptionReader& option, const WordReader& word) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string fault;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (std::find(valued.begin(), valued.end(), arg) == valued.end()) {
            fault = word(arg);
        } else if (i + 1 >= args.size()) {
            fault = arg + " needs a value";
        } else {
            // Stepping i here consumes the value, so even "--help" after a valued option is taken
            // as its value.
            fault = option(arg, args[++i]);
        }
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace toolargs
