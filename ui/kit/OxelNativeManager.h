// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"

// Receives the platform side's answer after a picture was stored in the photo album. Kept across scene
// loads; the screen that started the save listens for the end of it.
class OxelNativeManager : public engine::MonoBehaviour {
  public:
    // Called with true after a stored picture, false after a failure.
    using SaveEndedListener = std::function<void(bool succeeded)>;
    static void SetSaveEndedListener(SaveEndedListener listener);
    static OxelNativeManager* instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void saveImageToPhotoAlbumSucceededEvent();
    void saveImageToPhotoAlbumFailedEvent(const std::string& error);

  private:
    static inline engine::Ref<OxelNativeManager> instance_;
    static inline SaveEndedListener listener_;
};
