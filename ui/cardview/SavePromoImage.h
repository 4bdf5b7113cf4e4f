// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/packages/Asset.h"
#include "engine/routine/MonoBehaviour.h"

// Composes a promotional art with the logo as its watermark and stores the result in the gallery.
class SavePromoImage : public engine::MonoBehaviour {
  public:
    enum class WmAnchor { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

    std::shared_ptr<engine::packages::Texture2D> backgroundImage;
    std::shared_ptr<engine::packages::Texture2D> waterMark;
    std::shared_ptr<engine::packages::Texture2D> finalImage;
    WmAnchor wmAnchor = WmAnchor::BottomRight;
    int xOffset = 0;
    int yOffset = 0;

    static constexpr const char* kFileName = "promo.png";
    static constexpr const char* kAlbum = "Zarnett";
    static constexpr const char* kPictureName = "Picture";
    static constexpr const char* kAskedPref = "RequestExternalStorageWrite";

    // Stores the art and composes.
    void SetBackgroundImage(std::shared_ptr<engine::packages::Texture2D> texture);
    void CombineImage();
    // After the end of the frame: writes "promo.png" to the data folder and stores it in the gallery,
    // asking for the permissions first. Every outcome ends the running save (see TarvishFullCard).
    void SaveImageToDevice();
    void CreateAndSaveImage();
    void ClearImage();

    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine WriteAndStore();
};
