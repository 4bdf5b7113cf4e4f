// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/data/DataRowWrapper.h"
#include "content/localization/LocTMP.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/packages/Asset.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "ui/cardview/FullCardSlots.h"

class DragToSelect;
class MatchSize;
class TarvishFullCard;

// The viewer's three card slots (left, middle, right) paged through a list of cards, wrapping at both
// ends: each slot shows a thumbnail at once when one is loaded, downloads the card's full image, and
// shows the card's set and owned mark. Only the three shown cards keep their image packages.
class FullCardScroller : public engine::MonoBehaviour {
  public:
    // One slot's objects, and the card image name whose package it holds.
    struct FullCardRawImageUtil {
        engine::Ref<engine::RawImage> image;
        engine::Ref<engine::GameObject> loading;
        std::string curImageFilename;
        engine::Ref<engine::Image> setIcon;
        engine::Ref<content::LocTMP> setText;
        engine::Ref<engine::Toggle> scanMark;
    };

    engine::Ref<engine::Image> leftSetIcon, middleSetIcon, rightSetIcon;
    engine::Ref<content::LocTMP> leftSetText, middleSetText, rightSetText;
    engine::Ref<engine::GameObject> scannedEffect;
    engine::Ref<engine::RawImage> middleImage, leftImage, rightImage;
    engine::Ref<engine::GameObject> middleLoadingAnim, leftLoadingAnim, rightLoadingAnim;
    engine::Ref<engine::Toggle> leftScanMarkButton, middleScanMarkButton, rightScanMarkButton;
    engine::Ref<DragToSelect> dragObj;
    engine::Ref<MatchSize> leftMatchSize, middleMatchSize, rightMatchSize;
    engine::Ref<TarvishFullCard> tarvishUI;

    bool sizeSet = false;
    catalogue::DataRowWrapperList cardList;
    int cardListIndex = 0;
    int direction = FullCardSlots::kNone;
    FullCardRawImageUtil left, right, middle;
    engine::AudioSource::Clip _onSwipeAudioClip;
    engine::AudioSource::Clip _onFullCardAudio;

    static constexpr const char* kDownloadFailedKey = "ui_full_card_download_failed";

    void Setup(const catalogue::DataRowWrapperList& list, int index);
    void SetScrollDirection(int newDirection, bool withSwipeAudio);
    void SetScrollDirectionWithAudio(int newDirection) { SetScrollDirection(newDirection, true); }
    void SetCardData();
    void ToggleCurrentCardScan();
    void UnloadFullCards();
    void SetScanned(bool) {}
    void SetTarvish(bool) {}

    // The middle card, none while no list is shown.
    std::shared_ptr<catalogue::DataRowWrapper> MiddleCard() const;

    void Update() override;

  private:
    void SetupFullCard(FullCardRawImageUtil& slot, const catalogue::DataRowWrapper& card, bool featured);
    engine::Routine LoadFullCardImage(std::shared_ptr<catalogue::DataRowWrapper> card);
    void SetCardTextureByName(const std::shared_ptr<engine::packages::Texture2D>& texture,
                              const catalogue::DataRowWrapper& card);
    // Moves what `from` shows into `to`; the records keep their own objects.
    static void TakeOver(FullCardRawImageUtil& to, const FullCardRawImageUtil& from);
    void SetSetText(FullCardRawImageUtil& slot, const catalogue::DataRowWrapper& card);
    void Recycle(FullCardRawImageUtil& slot);
    void Fill(FullCardRawImageUtil& slot, const catalogue::DataRowWrapper& card);
    // A page change: `recycled` lets its card go and takes the middle's, the middle takes `incoming`'s,
    // and `incoming` is filled with the card that comes into view.
    void Shift(FullCardRawImageUtil& recycled, FullCardRawImageUtil& incoming,
               const catalogue::DataRowWrapper& leaving, const catalogue::DataRowWrapper& arriving,
               const catalogue::DataRowWrapper& fresh);
    void ShowScannedEffect(bool on);
    static bool IsFeatured(const std::string& imageName);
};
