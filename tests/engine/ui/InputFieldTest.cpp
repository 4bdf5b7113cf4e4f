// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// Drives an InputField through taps, typed text, input method compositions and keys, and checks
// its text, its focus and the events it sends. The fixture builds a field with a text label and a
// placeholder, and records onValueChanged and onEndEdit in two lists. Input is queued and then
// handled by one runtime step, and a test has to tap the field first, since text typed without
// focus is dropped.
class InputFieldTest : public UiTest {
  protected:
    InputFieldTest() {
        RectTransform& rect = Box("Search", {0, 0, 300, 40});
        field = &rect.gameObject().AddComponent<InputField>();
        RectTransform& label = CreateUIObject("Text", &rect.gameObject());
        shown = &label.gameObject().AddComponent<Text>();
        field->SetTextComponent(shown);
        placeholder = &CreateUIObject("Placeholder", &rect.gameObject()).gameObject().AddComponent<Text>();
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        runtime.Step();
    }
    // Ending the run disables the field, which reports its text to the listeners above.
    ~InputFieldTest() override { runtime.Shutdown(); }
    // Queues finished text, as opposed to Compose, which queues text still being edited in the
    // input method.
    void Type(const std::string& s) {
        Input::QueueText(s);
        runtime.Step();
    }
    void Compose(const std::string& s) {
        Input::QueueComposition(s);
        runtime.Step();
    }
    void Key(KeyCode k) {
        Input::QueueKey(k);
        runtime.Step();
    }

    InputField* field;
    Text* shown;
    Text* placeholder;
    // Filled by listeners that capture this fixture. The destructor shuts the runtime down itself,
    // because by the time the base class is destroyed these lists are already gone.
    std::vector<std::string> changes, ends;
};

// Focus shows in four places that must agree: the field, the static focusedField, the event
// system's selection and the request for text input. Typing reports one change per queued piece of
// text, not per character.
TEST_F(InputFieldTest, TypingNeedsFocus) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(InputField::focusedField(), nullptr);
    Tap({10, 10});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focusedField(), field);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(Input::textInputWanted());
    Type("spark");
    Type("le");
    EXPECT_EQ(field->text(), "sparkle");
    EXPECT_EQ(shown->text(), "sparkle");
    EXPECT_EQ(changes, (std::vector<std::string>{"spark", "sparkle"}));
}

// The label shows the committed text followed by the composition, while text() holds the committed
// part alone. A new composition replaces the previous one, and committed text clears it, so the
// change list never contains the intermediate "か".
TEST_F(InputFieldTest, CompositionIsShownButNotCommitted) {
    Tap({10, 10});
    Type("a");
    Compose("か");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(field->compositionString(), "か");
    EXPECT_EQ(shown->text(), "aか");
    Compose("カード");
    EXPECT_EQ(shown->text(), "aカード");
    // Return confirms the composition in the input method; it does not end the edit.
    Key(KeyCode::Return);
    EXPECT_TRUE(field->isFocused());
    Type("カード");
    EXPECT_EQ(field->text(), "aカード");
    EXPECT_EQ(field->compositionString(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "aカード"}));
}

TEST_F(InputFieldTest, ClearedCompositionLeavesTheText) {
    Tap({10, 10});
    Compose("に");
    // An empty composition means the input method gave it up; nothing was committed, so no change
    // is reported.
    Compose("");
    EXPECT_EQ(shown->text(), "");
    EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, ReturnEndsTheEditWithTheText) {
    Tap({10, 10});
    Type("abc");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(InputField::focusedField(), nullptr);
    EXPECT_FALSE(Input::textInputWanted());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
}

// The text to restore is the one present when the tap gives focus, so "old" is set before it. The
// end event carries the restored text, not what was typed.
TEST_F(InputFieldTest, EscapePutsBackTheTextItStartedWith) {
    field->SetText("old");
    Tap({10, 10});
    Type("er");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "old");
    EXPECT_EQ(ends, (std::vector<std::string>{"old"}));
}

TEST_F(InputFieldTest, LosingTheSelectionEndsTheEdit) {
    Tap({10, 10});
    Type("x");
    // Ends the edit at once, without a step.
    EventSystem::current()->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    // Gives the second tap, at 400, 400, something other than the field to land on.
    Box("Background", {0, 300, 800, 300});
    Tap({10, 10});
    Type("y");
    Tap({400, 400});
    EXPECT_FALSE(field->isFocused());
    Type("z");
    EXPECT_EQ(field->text(), "y");
    EXPECT_EQ(ends, (std::vector<std::string>{"y"}));
}

struct LimitCase {
    int limit;
    std::vector<std::string> typed;
    std::string expected;
};

class InputFieldLimit : public InputFieldTest, public ::testing::WithParamInterface<LimitCase> {};

// The limit holds for the whole text, not per piece: after "ab" just one character of "cd" fits.
TEST_P(InputFieldLimit, KeepsAtMostTheLimitInCharacters) {
    field->SetCharacterLimit(GetParam().limit);
    Tap({10, 10});
    for (const auto& t : GetParam().typed) Type(t);
    EXPECT_EQ(field->text(), GetParam().expected);
}

// A limit of 0 means no limit. A backspace inside typed text deletes the character before it, so
// "ab\bc" becomes "ac", while newlines and tabs are dropped.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldLimit,
                         ::testing::Values(LimitCase{3, {"abcdef"}, "abc"}, LimitCase{3, {"ab", "cd"}, "abc"},
                                           // Multi-byte characters count once and are never cut in half.
                                           LimitCase{2, {"カード"}, "カー"},
                                           LimitCase{0, {"abcdef"}, "abcdef"}, LimitCase{5, {"ab\bc"}, "ac"},
                                           LimitCase{5, {"カ\b"}, ""}, LimitCase{9, {"a\nb\tc"}, "abc"}));

// The katakana letter takes three bytes in UTF-8, and a single key press must remove all of them.
TEST_F(InputFieldTest, BackspaceRemovesOneCharacter) {
    Tap({10, 10});
    Type("aカ");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "a");
}

// Both setters go through the same field text, but only SetText reports the change, even when the
// new text is empty.
TEST_F(InputFieldTest, SetTextObeysTheLimitAndNotifyChoice) {
    field->SetCharacterLimit(4);
    field->SetTextWithoutNotify("abcdefg");
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_TRUE(changes.empty());
    field->SetText("");
    EXPECT_EQ(changes, (std::vector<std::string>{""}));
}

// The placeholder component is switched on and off directly by the setter, with no step needed.
TEST_F(InputFieldTest, PlaceholderShowsWhileEmpty) {
    EXPECT_TRUE(placeholder->enabled());
    field->SetText("x");
    EXPECT_FALSE(placeholder->enabled());
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

// Text set in the usual way may be parsed as markup; a single run that still contains the tag
// proves that the user's input was not.
TEST_F(InputFieldTest, TypedMarkupShowsAsTyped) {
    Tap({10, 10});
    Type("<b>x");
    ASSERT_EQ(shown->runs().size(), 1u);
    EXPECT_EQ(shown->runs()[0].text, "<b>x");
}

// The tap is refused rather than the typing: the field never gets focus, so the text has nowhere
// to go.
TEST_F(InputFieldTest, ReadOnlyFieldTakesNoFocus) {
    field->SetReadOnly(true);
    Tap({10, 10});
    Type("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace engine::test
