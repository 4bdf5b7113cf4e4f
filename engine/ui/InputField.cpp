// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObjects.h"

namespace engine {
namespace {

// Edits one line of UTF-8 text from the frame's input while the field has the focus.
// ActivateInputField remembers the starting text and asks Input for typing; Update then feeds
// typed text, composition and keys into the edit until End closes it. Changes to the text go
// through Set, which applies the limit, refreshes the display and notifies. The helpers recognise
// continuation bytes (binary 10xxxxxx) so that limits and deletion work on whole code points.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `count` code points.
size_t PrefixOfCodePoints(const std::string& s, int count) {
    // Each round steps over one lead byte and its continuation bytes. For "aéb" and a count of 2
    // the index goes 0, 1, 3, so the result is 3 bytes.
    size_t i = 0;
    for (int n = 0; i < s.size(); ++n) {
        if (n == count) return i;
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return s.size();
}

void RemoveLastCodePoint(std::string& s) {
    if (s.empty()) return;
    // Walks back from the last byte to the lead byte, so removing "é" drops both of its bytes.
    size_t start = s.size() - 1;
    while (start > 0 && IsContinuation(s[start])) --start;
    s.resize(start);
}

int CountCodePoints(const std::string& s) {
    int n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

Rect ScreenRect(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are opposite, so their difference gives the width and height.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

}  // namespace

InputField* InputField::focusedField() {
    InputField* f = Focused().get();
    // The stored reference alone is not enough; the field must also still count itself as focused.
    return f && f->focused_ ? f : nullptr;
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Cuts the current text at once and notifies if that shortened it. A limit of 0 leaves it
    // whole.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetSupportRichText(false);
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateDisplay();
}

void InputField::ActivateInputField() {
    // A press can reach this through both selection and click. The focus check stops the second
    // call from overwriting the text that Escape restores.
    if (focused_ || !IsActive() || !IsInteractable() || readOnly_) return;
    focused_ = true;
    Focused() = this;
    originalText_ = text_;
    composition_.clear();
    Input::SetTextInput(true, ScreenRect(EnsureRectTransform(gameObject())));
}

void InputField::DeactivateInputField() {
    End(false);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData&) {
    End(false);
}

void InputField::OnDisable() {
    End(false);
}

void InputField::Update() {
    if (!focused_) return;
    const std::string& typed = Input::inputString();
    const std::string& composing = Input::compositionString();
    // Keys that arrive while a composition is open belong to the input method.
    const bool composingBefore = !composition_.empty();
    // Committed text goes in before the new composition is shown, since the composition is
    // displayed after the text.
    if (!typed.empty()) Append(typed);
    if (composing != composition_) {
        composition_ = composing;
        UpdateDisplay();
    }
    // The state from before this frame counts too: a Backspace that empties the composition must
    // not also delete a committed character.
    if (composingBefore || !composition_.empty()) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        End(true);
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        End(false);
    }
}

void InputField::Set(std::string value, bool notify) {
    value = Limited(std::move(value));
    // The comparison follows the cut, so typing into a full field sends no notification.
    if (value == text_) return;
    text_ = std::move(value);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::Limited(std::string value) const {
    if (characterLimit_ > 0) value.resize(PrefixOfCodePoints(value, characterLimit_));
    return value;
}

void InputField::Append(const std::string& typed) {
    // Edits a copy and sets it once, so a frame's typing raises at most one onValueChanged.
    std::string next = text_;
    for (char c : typed) {
        if (c == '\b') {
            // Some sources send backspace as a character.
            RemoveLastCodePoint(next);
        } else if (c == '\n' || c == '\r' || c == '\t' || (static_cast<unsigned char>(c) < 0x20)) {
            // One line: control characters are not text.
            continue;
        } else {
            // The limit is checked only at the start of a character, so an accepted one gets all
            // its bytes. With limit 3 and "ab", typing "éx" adds "é" and stops at "x".
            if (characterLimit_ > 0 && !IsContinuation(c) && CountCodePoints(next) >= characterLimit_) break;
            next += c;
        }
    }
    Set(std::move(next), true);
}

void InputField::RemoveLastCharacter() {
    std::string next = text_;
    RemoveLastCodePoint(next);
    Set(std::move(next), true);
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent_.get()) t->SetText(displayText());
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && composition_.empty());
}

void InputField::End(bool cancelled) {
    if (!focused_) return;
    // Cleared before any signal is sent, so a handler that ends the edit again returns at the
    // check above and onEndEdit is not sent twice.
    focused_ = false;
    // Another field may have taken the focus already; its entry must stay.
    if (Focused().get() == this) Focused() = nullptr;
    composition_.clear();
    Input::SetTextInput(false);
    // Restoring goes through Set, so onValueChanged reports the old text before onEndEdit does.
    if (cancelled) Set(originalText_, true);
    UpdateDisplay();
    onEndEdit.Invoke(text_);
}

}  // namespace engine
