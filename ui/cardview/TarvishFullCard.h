// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

#include "catalogue/data/DataRowWrapper.h"
#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/cardview/TarvishSelector.h"

class ConfirmDialog;

// The two-tab panel of a card: tab 0 the card, tab 1 its promotional art, which can be saved to the
// gallery with the language's logo laid over it.
class TarvishFullCard : public engine::MonoBehaviour {
  public:
    static constexpr int kTabs = 2;
    static constexpr float kTabChangeTime = 0.3f;
    static constexpr float kFadeTime = 0.1f;
    static constexpr const char* kSavingKey = "ui_tarvish_cardsaving";
    static constexpr const char* kSavedKey = "ui_tarvish_cardsaved";
    static constexpr const char* kSaveFailedKey = "ui_tarvish_cardsavedfailed";
    static constexpr const char* kLogoResource = "PromoArt/Tarvish_logo_";

    std::array<engine::Ref<TarvishSelector>, kTabs> selections;
    std::array<engine::Ref<engine::RectTransform>, kTabs> selectionObjs;
    std::array<engine::Ref<engine::CanvasGroup>, kTabs> selectionCanvases;
    std::array<engine::Ref<engine::GameObject>, kTabs> selectionOptions;
    engine::Ref<engine::RawImage> cardImage;
    engine::Ref<engine::GameObject> unscannedMsg;
    engine::Ref<engine::CanvasGroup> TarvishUI;
    engine::Ref<engine::GameObject> selectionUI;
    engine::Ref<engine::CanvasGroup> setInfo;
    engine::Ref<engine::GameObject> setInfoTarvish;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::RawImage> promoImage;
    engine::Ref<engine::RawImage> promoLogo;
    engine::Ref<engine::GameObject> saveToCamera;
    int currentSelection = 0;
    std::optional<engine::RoutineHandle> transition;
    std::shared_ptr<const engine::Material> curMaterial;
    engine::Ref<engine::CanvasGroup> setInfoTarvishGroup;
    std::shared_ptr<catalogue::DataRowWrapper> card;
    // Where promotional-art loads run, so that they finish when the panel is hidden; this object when
    // none is set.
    engine::Ref<engine::MonoBehaviour> loadHost;

    static inline std::set<std::string> loadedPromoArts;
    static inline bool saving = false;
    static inline engine::Ref<ConfirmDialog> confirmDialog;
    // The panel whose save runs, so that closing it mid-save does not leave `saving` set for good.
    static inline engine::Ref<TarvishFullCard> saver;

    void Start() override;
    void OnDisable() override;
    void InitializeTarvishUI(bool isTarvish, bool isScanned);
    void SetTarvishUI(int newSelection);
    void SetActiveTarvishUI(bool isOn);
    void SavePromoArtToCameraRoll();

    // The promotional-art package of a card image name: "promo_" and the name in lower case, without the
    // language's own "_" + tag at its end.
    static std::string PromoPackageName(const std::string& imageName, const std::string& languageTag);
    // Ends the running save: closes the saving dialog, shows the dialog of `resultKey` (none after a
    // permission request, which the user answers first) and clears `saving`.
    static void EndSave(const char* resultKey);
    // Lets go of the promotional-art packages the panels loaded.
    static void UnloadPromoArts();

  private:
    engine::Routine TabChange(int from, int to);
    engine::Routine LoadPromoArt(std::string package);
    engine::Routine Fade(bool isOn);
    engine::Routine Save();
    void EnableSaveButton();
};
