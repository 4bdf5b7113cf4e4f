// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace contentserve {

// A web configuration whose values that name the tree's own address (its "contentpath") name `base`
// instead, so that the app fetches the packages from where the configuration came from. With
// `onlyFromFolder`, only a tree that names its folder ("file://", as contentgen writes it by default) is
// changed: an address given to contentgen was given on purpose. None when nothing changes or the text is
// no web configuration.
std::optional<std::string> RebaseWebConfig(const std::string& text, const std::string& base,
                                           bool onlyFromFolder = false);

}  // namespace contentserve
