// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <type_traits>

#include "core/commands/BaseCommandImpl.h"

// The public entry to plain commands: the bound values first, then the action that takes them.
class Command {
  public:
    // The command comes with auto-recycle on: it goes back to its pool at the end of Execute
    // unless SetAutoRecycle(false) is called first.
    static CommandPtr Obtain(std::function<void()> action) {
        return Commands::BaseCommandImpl<>::Obtain(std::move(action));
    }
    // type_identity_t keeps the action out of deduction, so a lambda can convert to std::function.
    // Obtain(5, [](int n) {}) takes A1 = int from the 5.
    template <class A1>
    static CommandPtr Obtain(A1 a1, std::type_identity_t<std::function<void(A1)>> action) {
        return Commands::BaseCommandImpl<A1>::Obtain(std::move(a1), std::move(action));
    }
    // The order of the types matters: values of int and float use a different pool and id sequence
    // from float and int.
    template <class A1, class A2>
    static CommandPtr Obtain(A1 a1, A2 a2, std::type_identity_t<std::function<void(A1, A2)>> action) {
        return Commands::BaseCommandImpl<A1, A2>::Obtain(std::move(a1), std::move(a2), std::move(action));
    }
    template <class A1, class A2, class A3>
    static CommandPtr Obtain(A1 a1, A2 a2, A3 a3,
                             std::type_identity_t<std::function<void(A1, A2, A3)>> action) {
        return Commands::BaseCommandImpl<A1, A2, A3>::Obtain(std::move(a1), std::move(a2), std::move(a3),
                                                             std::move(action));
    }
    template <class A1, class A2, class A3, class A4>
    static CommandPtr Obtain(A1 a1, A2 a2, A3 a3, A4 a4,
                             std::type_identity_t<std::function<void(A1, A2, A3, A4)>> action) {
        return Commands::BaseCommandImpl<A1, A2, A3, A4>::Obtain(std::move(a1), std::move(a2), std::move(a3),
                                                                 std::move(a4), std::move(action));
    }

    // Always returns none.
    static CommandPtr Recycle(const CommandPtr& command) {
        // A null pointer is accepted. The caller's pointer is const and stays set, so assign the
        // result back to clear it.
        if (command) command->Recycle();
        return nullptr;
    }
};
