// SPDX-License-Identifier: MIT
#pragma once

#include "app/cli/AppOptions.h"

namespace app {

// The app's own name: the folder name below the XDG data and cache folders.
inline constexpr const char* kAppName = "cardcollector";
// Keys the device id the app reports to this app alone.
inline constexpr const char* kAppId = "afb8772db5e34fc59bf6015c35e4aaaa";
// Names another resources folder, for a program run away from its source tree.
inline constexpr const char* kResourcesVariable = "CARDCOLLECTOR_RESOURCES";
// Below --data-dir: the package cache, so that one folder holds everything a run keeps.
inline constexpr const char* kCacheFolderName = "cache";

// Hands the engine what it must know of the app before anything is loaded or saved: the app's name and
// id, the resources folder the environment names, and with --data-dir DIR the data folder DIR and the
// cache folder DIR/cache (else both stay in the XDG folders).
void SetUpEngineForApp(const AppOptions& options);

}  // namespace app
