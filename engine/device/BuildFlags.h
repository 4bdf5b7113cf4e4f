// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// What kind of build is running. Both false until the app sets them (development from its build
// settings); there is no editor on the desktop, the flag exists for code that asks.
class BuildFlags {
  public:
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);
    static bool IsEditor();
    static void SetEditor(bool on);
};

}  // namespace engine
