// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace contentserve {

// A web configuration whose values that name the tree's own address (its "contentpath", "file://..." as
// contentgen writes it) name `base` instead, so that the app fetches the packages from where the
// configuration came from. None when the text is no web configuration.
std::optional<std::string> RebaseWebConfig(const std::string& text, const std::string& base);

}  // namespace contentserve
