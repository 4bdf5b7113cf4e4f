// SPDX-License-Identifier: MIT
#include "engine/device/Toast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// Checks that a toast is logged and also handed to the presenter, if one is set.
TEST(ToastTest, ALogLineAndThePresenterShowTheMessage) {
    std::vector<std::string> shown;
    Toast::SetPresenter([&](const std::string& m) { shown.push_back(m); });
    LogCapture log;
    Toast::Show("Card saved");
    // The presenter holds a reference to shown, so it must be removed before the test ends.
    Toast::SetPresenter({});
    EXPECT_TRUE(log.Contains("Toast : Card saved"));
    EXPECT_EQ(shown, std::vector<std::string>{"Card saved"});
}

TEST(ToastTest, WithoutAPresenterOnlyTheLogLineIsLeft) {
    Toast::SetPresenter({});
    LogCapture log;
    Toast::Show("offline");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Toast : offline"});
}

TEST(ToastTest, APresenterMayReplaceItselfWhileShowing) {
    int calls = 0;
    Toast::SetPresenter([&](const std::string&) {
        ++calls;
        // This replaces the function that is running at that moment, so Show must not rely on the
        // stored presenter surviving the call.
        Toast::SetPresenter({});
    });
    LogCapture log;
    Toast::Show("one");
    Toast::Show("two");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
