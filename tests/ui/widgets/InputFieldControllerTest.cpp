// SPDX-License-Identifier: MIT
#include "ui/widgets/InputFieldController.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using widgets_test::WidgetTest;

// Checks a controller that sits beside an input field and shows either a clear button or a
// placeholder, depending on whether there is text. The fixture routes the field's onValueChanged
// to the controller's EvaulateString, so a test that sets the text reaches the controller through
// the field. The step at the end of the constructor lets the components start before the test body
// runs.
class InputFieldControllerTest : public WidgetTest {
  protected:
    InputFieldControllerTest() {
        RectTransform& f = Rect("SearchField", {600, 80});
        f.gameObject().AddComponent<engine::Image>();
        field = &f.gameObject().AddComponent<engine::InputField>();
        field->SetTextComponent(
            &Rect("Text", {600, 80}, &f.gameObject()).gameObject().AddComponent<engine::Text>());
        controller = &f.gameObject().AddComponent<InputFieldController>();
        // Plain objects are enough here, since the tests look at nothing but their active state.
        controller->cancelButton = engine::GameObject::Create("Clear", &f.gameObject());
        controller->placeholderText = engine::GameObject::Create("Placeholder", &f.gameObject());
        field->onValueChanged.AddListener([this](const std::string&) { controller->EvaulateString(); });
        runtime.Step();
    }
    engine::InputField* field = nullptr;
    InputFieldController* controller = nullptr;
};

TEST_F(InputFieldControllerTest, TheClearButtonShowsWhileThereIsText) {
    field->SetText("Zeta");
    // Checked without a step: the swap happens inside SetText, through the listener.
    EXPECT_TRUE(controller->cancelButton->activeSelf());
    EXPECT_FALSE(controller->placeholderText->activeSelf());
    field->SetText("");
    EXPECT_FALSE(controller->cancelButton->activeSelf());
    EXPECT_TRUE(controller->placeholderText->activeSelf());
}

TEST_F(InputFieldControllerTest, ClearingKeepsTheFieldFocused) {
    field->SetText("Zeta");
    controller->ClearText();
    // A frame passes before the focus is checked, so it has to outlast the clearing and not just
    // hold during the call.
    runtime.Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(controller->cancelButton->activeSelf());
}

TEST_F(InputFieldControllerTest, LeavingTheScreenEmptiesTheField) {
    field->SetText("Zeta");
    controller->gameObject().SetActive(false);
    // The text is emptied as part of the deactivation, with no frame in between.
    EXPECT_EQ(field->text(), "");
}

}  // namespace
