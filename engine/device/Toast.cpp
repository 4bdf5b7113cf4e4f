// SPDX-License-Identifier: MIT
#include "engine/device/Toast.h"

#include "engine/log/Log.h"

namespace engine {
namespace {
Toast::Presenter& presenter() {
    static Toast::Presenter p;
    return p;
}
}  // namespace

void Toast::Show(std::string_view message) {
    std::string text(message);
    Debug::Log("Toast : " + text);
    // A copy, so that a presenter may replace itself while showing.
    if (Presenter p = presenter()) p(text);
}

void Toast::SetPresenter(Presenter p) {
    presenter() = std::move(p);
}

}  // namespace engine
