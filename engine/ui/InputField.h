// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class Text;

// A one-line text field. Selecting it (a press, or the event system) focuses it; while focused it takes
// the frame's typed text and the input method's composition from Input. The composition is shown after
// the text but is not part of it until committed. Return ends the edit, Escape ends it and puts back the
// text it started with; both, and losing the selection, report the text through onEndEdit.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; tells onValueChanged when it changes.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    // In characters (code points); 0 for none.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    // The element that shows the text; rich text is switched off on it so typed markup shows as typed.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    // The field that has the focus, if any (typing goes there).
    static InputField* focusedField();
    const std::string& compositionString() const { return composition_; }
    // What the text element shows: the text, then the composition.
    std::string displayText() const { return text_ + composition_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

  protected:
    void OnEnable() override { UpdateDisplay(); }
    void OnDisable() override;
    void Update() override;

  private:
    void Set(std::string value, bool notify);
    std::string Limited(std::string value) const;
    void Append(const std::string& typed);
    void RemoveLastCharacter();
    void UpdateDisplay();
    void End(bool cancelled);

    std::string text_;
    std::string composition_;
    std::string originalText_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine
