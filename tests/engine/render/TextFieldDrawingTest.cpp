// SPDX-License-Identifier: MIT
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::render::test {
namespace {

class TextFieldDrawingTest : public RenderTest {
  protected:
    TextFieldDrawingTest() {
        Input::Reset();
        runtime.clock().SetTargetFrameRate(50);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Box("Paper", {0, 0, 160, 120}, Color(1, 1, 1));
        Image& back = Box("Field", {10, 40, 140, 40}, Color(1, 1, 1));
        label = &Label("FieldText", {0, 0, 140, 40}, "", 20, &back.gameObject());
        label->SetAlignment(TextAnchor::MiddleLeft);
        field = &back.gameObject().AddComponent<InputField>();
        field->SetTextComponent(label);
    }
    ~TextFieldDrawingTest() override { Input::Reset(); }

    // Dark pixels in a column range, all rows.
    static int InkIn(const RgbaImage& image, int x0, int x1, int y0 = 0, int y1 = 120) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (PixelAt(image, x, y).r < 128) ++ink;
        return ink;
    }

    Text* label = nullptr;
    InputField* field = nullptr;
};

TEST_F(TextFieldDrawingTest, FocusedEmptyFieldShowsABlinkingCaret) {
    EXPECT_EQ(InkIn(Draw(), 0, 160), 0) << "no caret without the focus";
    field->ActivateInputField();
    runtime.Step();
    // The frame clock has moved less than half a blink since the start.
    const RgbaImage on = renderer.RenderScreen();
    const int caret = InkIn(on, 8, 14);
    EXPECT_GT(caret, 10);
    EXPECT_EQ(InkIn(on, 14, 160), 0);

    runtime.StepSeconds(0.7);  // into the hidden half of the 1.18 s blink
    EXPECT_EQ(InkIn(renderer.RenderScreen(), 0, 160), 0);
    runtime.StepSeconds(0.6);
    EXPECT_GT(InkIn(renderer.RenderScreen(), 8, 14), 10);
}

TEST_F(TextFieldDrawingTest, CaretFollowsTheText) {
    field->ActivateInputField();
    field->SetText("abc");
    runtime.Step();
    const RgbaImage shot = renderer.RenderScreen();
    const float end = 10 + label->preferredWidth();
    EXPECT_GT(InkIn(shot, static_cast<int>(end) - 1, static_cast<int>(end) + 3), 10);
}

TEST_F(TextFieldDrawingTest, CompositionIsUnderlined) {
    field->ActivateInputField();
    field->SetText("ab");
    runtime.Step();
    runtime.StepSeconds(0.7);  // caret hidden
    const RgbaImage plain = renderer.RenderScreen();
    Input::QueueComposition("ab", 2);
    runtime.Step();
    ASSERT_EQ(field->compositionString(), "ab");
    ASSERT_EQ(label->text(), "abab");
    const RgbaImage composing = renderer.RenderScreen();
    // Below the letters' baseline (the lower third of the field) only the underline has ink, under the
    // composed letters and not under the committed ones.
    const int committedEnd = 10 + static_cast<int>(label->preferredWidth() / 2);
    EXPECT_EQ(InkIn(plain, 0, 160, 40, 53), 0);
    EXPECT_EQ(InkIn(composing, 10, committedEnd - 2, 40, 53), 0);
    EXPECT_GT(InkIn(composing, committedEnd + 2, 150, 40, 53), 5);
}

}  // namespace
}  // namespace engine::render::test
