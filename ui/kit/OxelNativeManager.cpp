// SPDX-License-Identifier: MIT
#include "ui/kit/OxelNativeManager.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

// Turns the two possible answers to a photo album save into a single true or false for one static
// listener. Awake claims the static instance reference, Start makes the object outlive scene
// loads, and OnDestroy gives the reference up. The listener belongs to no instance, so it survives
// a change of manager, and setting a new one replaces the old.
void OxelNativeManager::SetSaveEndedListener(SaveEndedListener listener) {
    listener_ = std::move(listener);
}

void OxelNativeManager::Awake() {
    // A manager already marked for destruction counts as gone, so its successor can take over
    // before it has really disappeared.
    if (!instance_.get() || instance_.get()->IsPendingDestroy()) instance_ = this;
}

void OxelNativeManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

void OxelNativeManager::OnDestroy() {
    // A successor may have claimed the reference by now, and it must not be cleared from under it.
    if (instance_.get() == this) instance_ = nullptr;
}

void OxelNativeManager::saveImageToPhotoAlbumSucceededEvent() {
    engine::Debug::Log("saveImageToPhotoAlbumSucceededEvent");
    if (listener_) listener_(true);
}

void OxelNativeManager::saveImageToPhotoAlbumFailedEvent(const std::string& error) {
    engine::Debug::Log("saveImageToPhotoAlbumFailedEvent: " + error);
    if (listener_) listener_(false);
}
