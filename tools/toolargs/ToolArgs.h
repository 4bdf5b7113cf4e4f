// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolargs {

// The whole text as a whole number from low to high; none otherwise.
std::optional<int> WholeNumber(std::string_view text, int low, int high);

using OptionReader = std::function<std::string(const std::string& name, const std::string& value)>;
using WordReader = std::function<std::string(const std::string& word)>;

// Reads a tool's command line: "--help" or "-h" sets `help`; each name in `valued` takes the next argument,
// handed to `option`; every other argument goes to `word`. Those return a fault's text, or an empty one;
// the first fault ends the reading and is returned.
std::string ReadArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued, bool& help,
                     const OptionReader& option, const WordReader& word);

}  // namespace toolargs
