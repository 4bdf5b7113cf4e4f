// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "engine/files/FileIO.h"
#include "engine/routine/Routine.h"

namespace app {

// Draws what the screen shows now and writes it as a PNG file.
engine::Result<void> WriteScreenshot(const std::filesystem::path& path);

// The script step "screenshot FILE": the rest of the line names the file. It waits for the end of the
// frame, so that the picture shows the frame's finished layout; `error` is set when it cannot be written.
engine::Routine ScreenshotStep(const std::string& file, std::string& error);

}  // namespace app
