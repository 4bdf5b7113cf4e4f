// SPDX-License-Identifier: MIT
#pragma once

#include "engine/object/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TarvishFullCard;

// One tab header of the promotional-art panel: its text colour, and an underline that grows when it is
// selected.
class TarvishSelector : public engine::MonoBehaviour {
  public:
    engine::Ref<TarvishFullCard> selectMngr;
    engine::Color colorSel = engine::Color::white();
    engine::Color colorUnSel = engine::Color(1, 1, 1, 0.5f);
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> selectIndicator;
    int idx = 0;
    int selectorWidth = 0;

    static constexpr float kGrowTime = 0.3f;

    void Start() override;
    void SetSelectionStateInstantly(bool isOn);
    void SetSelectionState(bool isOn);
    void SetIndex(int number) { idx = number; }

  private:
    engine::Routine SizeUnderline();
    engine::Routine GrowUnderline();
    void SetUnderlineWidth(float width);
    engine::RoutineHandle growing_;
};
