// SPDX-License-Identifier: MIT
#include "scanner/WebCamTextureHelper.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace {

using engine::camera::WebCamDevice;
using scanner::WebCamTextureHelper;

// Checks how a camera is picked from a device list: the first one not marked as front facing wins,
// and an empty list gives null and a log line.
TEST(WebCamTextureHelperTest, NoDevicesLogsAndGivesNone) {
    engine::LogCapture log;
    EXPECT_EQ(WebCamTextureHelper::SetupBackfacingWebcam({}), nullptr);
    EXPECT_TRUE(log.Contains("No Webcams Found!"));
}

TEST(WebCamTextureHelperTest, FirstBackFacingDeviceIsTaken) {
    engine::LogCapture log;
    const std::vector<WebCamDevice> devices{
        {"front", true, "/dev/video0"}, {"back", false, "/dev/video1"}, {"back2", false, "/dev/video2"}};
    const auto texture = WebCamTextureHelper::SetupBackfacingWebcam(devices);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->deviceName(), "back");
    // A list with front cameras alone also gives null, but without the message, which is kept for
    // an empty list.
    EXPECT_EQ(WebCamTextureHelper::SetupBackfacingWebcam({{"front", true, "/dev/video0"}}), nullptr);
    EXPECT_FALSE(log.Contains("No Webcams Found!"));
}

}  // namespace
