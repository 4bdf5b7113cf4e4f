// SPDX-License-Identifier: MIT
#include "app/window/Screenshot.h"

#include "engine/log/Log.h"
#include "engine/render/UiRenderer.h"
#include "engine/routine/Routine.h"

namespace app {
namespace {

// Writes the screen as a PNG, either at once through WriteScreenshot or as a script step that
// first waits for the end of the frame. The path is held by value because the coroutine outlives
// its caller's arguments; the error is a reference and has to outlive the routine.
engine::Routine ShootAtEndOfFrame(std::filesystem::path path, std::string& error) {
    co_await engine::EndOfFrame{};
    const auto status = WriteScreenshot(path);
    if (!status) error = status.error();
}

}  // namespace

engine::Result<void> WriteScreenshot(const std::filesystem::path& path) {
    const engine::render::UiRenderer renderer;
    auto status = engine::render::WritePng(path, renderer.RenderScreen());
    if (status) engine::Debug::Log("Screenshot written to " + path.string());
    return status;
}

engine::Routine ScreenshotStep(const std::string& file, std::string& error) {
    // Caught before a routine is made, so the step fails without waiting for the frame's end.
    if (file.empty()) {
        error = "screenshot needs a file name";
        return {};
    }
    return ShootAtEndOfFrame(file, error);
}

}  // namespace app
