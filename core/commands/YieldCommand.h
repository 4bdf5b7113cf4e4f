// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <type_traits>

#include "core/commands/BaseCoroutineCommandImpl.h"

// The public entry to routine commands: the bound values first, then the function that takes them and
// returns a routine.
class YieldCommand {
  public:
    // Obtaining only stores the function; it is not called until the command is executed.
    static CoroutineCommandPtr Obtain(std::function<engine::Routine()> function) {
        return Commands::BaseCoroutineCommandImpl<>::Obtain(std::move(function));
    }
    // Only the value decides A1, since type_identity_t makes the function a non-deduced parameter.
    // Obtain(0.5f, f) binds a float even if f takes a double.
    template <class A1>
    static CoroutineCommandPtr Obtain(A1 a1,
                                      std::type_identity_t<std::function<engine::Routine(A1)>> function) {
        return Commands::BaseCoroutineCommandImpl<A1>::Obtain(std::move(a1), std::move(function));
    }
    // Arguments are deduced by value, so an array decays to a pointer: a char buffer is bound as
    // char* and must outlive the command's use of it. Pass a std::string to have the command own
    // the text.
    template <class A1, class A2>
    static CoroutineCommandPtr Obtain(A1 a1, A2 a2,
                                      std::type_identity_t<std::function<engine::Routine(A1, A2)>> function) {
        return Commands::BaseCoroutineCommandImpl<A1, A2>::Obtain(std::move(a1), std::move(a2),
                                                                  std::move(function));
    }
    template <class A1, class A2, class A3>
    static CoroutineCommandPtr Obtain(
        A1 a1, A2 a2, A3 a3, std::type_identity_t<std::function<engine::Routine(A1, A2, A3)>> function) {
        return Commands::BaseCoroutineCommandImpl<A1, A2, A3>::Obtain(std::move(a1), std::move(a2),
                                                                      std::move(a3), std::move(function));
    }
    // A function that needs more than four values can capture the rest in a lambda.
    template <class A1, class A2, class A3, class A4>
    static CoroutineCommandPtr Obtain(
        A1 a1, A2 a2, A3 a3, A4 a4,
        std::type_identity_t<std::function<engine::Routine(A1, A2, A3, A4)>> function) {
        return Commands::BaseCoroutineCommandImpl<A1, A2, A3, A4>::Obtain(
            std::move(a1), std::move(a2), std::move(a3), std::move(a4), std::move(function));
    }

    // Always returns none.
    static CoroutineCommandPtr Recycle(const CoroutineCommandPtr& command) {
        // Recycle is virtual, so the command reaches the pool of its own closed type even through
        // this base pointer.
        if (command) command->Recycle();
        return nullptr;
    }
};
