// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <typeinfo>

namespace core {

// The readable (demangled) name of a type, as error texts name classes.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace core
