// SPDX-License-Identifier: MIT
#include "engine/device/BuildFlags.h"

#include <atomic>

namespace engine {
namespace {
// Keeps two process-wide build flags, both false at start; they are atomic, so one thread may set
// them while others read.
std::atomic<bool> gDevelopment{false};
std::atomic<bool> gEditor{false};
}  // namespace

bool BuildFlags::IsDevelopmentBuild() {
    return gDevelopment;
}
void BuildFlags::SetDevelopmentBuild(bool on) {
    gDevelopment = on;
}
bool BuildFlags::IsEditor() {
    return gEditor;
}
void BuildFlags::SetEditor(bool on) {
    gEditor = on;
}

}  // namespace engine
