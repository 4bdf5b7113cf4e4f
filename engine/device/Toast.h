// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A short message for the user. It always goes to the log; the UI layer registers a presenter that
// shows it on screen (the engine has no drawing of its own here).
class Toast {
  public:
    using Presenter = std::function<void(const std::string& message)>;

    static void Show(std::string_view message);
    // One presenter at a time; an empty one leaves the log line only.
    static void SetPresenter(Presenter presenter);
};

}  // namespace engine
