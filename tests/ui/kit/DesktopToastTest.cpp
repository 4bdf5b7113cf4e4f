// SPDX-License-Identifier: MIT
#include "ui/kit/DesktopToast.h"

#include <gtest/gtest.h>

#include "engine/device/Toast.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/PlinderNativeAPI.h"

namespace {

using widgets_test::WidgetTest;

// A toast is always written to the log, and with a presenter installed it also appears on a canvas
// of its own. One object serves all messages: it is hidden when its time is up and shown again for
// the next message, which is why the tests may keep a pointer to it.
TEST_F(WidgetTest, AToastIsLoggedAndShownOnScreenForTwoSeconds) {
    PlinderNativeAPI::NativeAPI& api = PlinderNativeAPI::Instance()->api();
    engine::LogCapture log;
    api.Toast("No connection");
    EXPECT_TRUE(log.Contains("Toast : No connection"));
    engine::GameObject* shown = engine::GameObject::Find("Toast");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<DesktopToast>()->message(), "No connection");
    EXPECT_EQ(shown->GetComponent<engine::Canvas>()->sortingOrder(), 30000);
    runtime.StepSeconds(1.5);
    EXPECT_TRUE(shown->activeSelf());
    // A new message replaces the old one and is shown for its own two seconds.
    api.Toast("Saved");
    EXPECT_EQ(shown->GetComponent<DesktopToast>()->message(), "Saved");
    runtime.StepSeconds(1.5);
    // Three seconds have passed since the first message but only 1.5 since the second, so the time
    // must have been restarted.
    EXPECT_TRUE(shown->activeSelf());
    runtime.StepSeconds(1);
    EXPECT_FALSE(shown->activeSelf());
    api.Toast("Again");
    EXPECT_TRUE(shown->activeSelf());
    // The argument includes inactive objects, so a hidden leftover from an earlier message would
    // be counted.
    EXPECT_EQ(runtime.world().FindObjectsOfType<DesktopToast>(true).size(), 1u);
}

TEST_F(WidgetTest, AToastDoesNotCatchTaps) {
    PlinderNativeAPI::Instance()->api().Toast("Hello");
    engine::GameObject* shown = engine::GameObject::Find("Toast");
    ASSERT_NE(shown, nullptr);
    // A graphic that is a raycast target would take the taps meant for the controls beneath it.
    for (const engine::Graphic* g : shown->GetComponentsInChildren<engine::Graphic>())
        EXPECT_FALSE(g->raycastTarget());
}

TEST_F(WidgetTest, WithoutABridgeAToastIsOnlyALogLine) {
    // Without a presenter only the log line remains, and no object is created.
    engine::Toast::SetPresenter({});
    engine::LogCapture log;
    engine::Toast::Show("quiet");
    EXPECT_TRUE(log.Contains("Toast : quiet"));
    EXPECT_EQ(engine::GameObject::Find("Toast"), nullptr);
}

}  // namespace
