// SPDX-License-Identifier: MIT
#include "engine/camera/WebCamDevices.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraSourceSpec.h"
#include "engine/camera/WebCamTexture.h"
#include "tests/support/TempFolder.h"

namespace engine::camera {
namespace {

using engine::testing::TempFolder;
using engine::testing::WriteText;

// Checks which nodes of the device folder count as cameras, using a temporary folder in place of
// /dev. ListVideoDevices gives what it finds there, and WebCamTexture::devices() falls back on it
// when no source has been chosen.
class WebCamDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A chosen source would be listed in place of the folder's devices and hide what these
        // tests look at.
        ResetCameraSource();
        SetDeviceFolder(dir.path().string());
    }
    void TearDown() override { SetDeviceFolder("/dev"); }

    TempFolder dir;
};

TEST_F(WebCamDevicesTest, NoCaptureDevicesGiveAnEmptyList) {
    EXPECT_TRUE(ListVideoDevices().empty());
    EXPECT_TRUE(WebCamTexture::devices().empty());
}

TEST_F(WebCamDevicesTest, NodesThatAreNotCaptureDevicesAreLeftOut) {
    // Plain files and other names answer no capability query.
    WriteText(dir / "video0", "");
    WriteText(dir / "video1x", "");
    WriteText(dir / "vbi0", "");
    EXPECT_TRUE(ListVideoDevices().empty());
    // An empty name is the answer for a node that cannot capture, whether it is a plain file,
    // another kind of device or missing.
    EXPECT_EQ(QueryCaptureName((dir / "video0").string()), "");
    EXPECT_EQ(QueryCaptureName("/dev/null"), "");
    EXPECT_EQ(QueryCaptureName((dir / "missing").string()), "");
}

}  // namespace
}  // namespace engine::camera
