// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace scanner {

template <class A, class B>
struct Pair {
    A First;
    B Second;
    bool operator==(const Pair&) const = default;
};

// (card label, score), lowest score first.
using ResultList = std::vector<Pair<std::string, double>>;

}  // namespace scanner
