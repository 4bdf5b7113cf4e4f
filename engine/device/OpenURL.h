// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace engine {

// Opens an address in the user's web browser through xdg-open, started directly (no shell) with the
// address as its one argument. Only https addresses are opened; anything else, or a missing xdg-open,
// is logged as an error and nothing starts.
class OpenURL {
  public:
    // True when the browser launcher was started.
    static bool Open(std::string_view url);
    // Whether Open would accept the address: https, a host, no blanks or control characters.
    static bool IsAllowed(std::string_view url);
    // Blocks until every launcher started so far has exited (tests read what it did).
    static void WaitForLaunches();
};

}  // namespace engine
