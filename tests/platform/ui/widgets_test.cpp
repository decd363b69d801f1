/*
 * Checks the values that sliders, toggles, filled images and input fields hold, and when they
 * report a change. Most tests record each event in a list and compare the whole list at the end,
 * so a surplus event fails as surely as a missing one. Input goes in through setters, through the
 * fixture's event system for clicks and selection, or straight into the text field.
 */
#include "ui_test_support.h"

namespace rb::ui::testing {
namespace {

using Strings = std::vector<std::string>;

struct WidgetsTest : UiTest {
    std::vector<float> values;
    // The listener is added before the test sets anything, so an event caused by a range change is
    // recorded as well.
    Slider* MakeSlider() {
        Slider* s = CreateSlider(*canvas, "FuleSlider");
        s->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        return s;
    }
};

TEST_F(WidgetsTest, SliderClampsToItsRange) {
    Slider* s = MakeSlider();
    // Raising the maximum leaves the value at 0, so it adds nothing to the list checked at the
    // end.
    s->SetMaxValue(100);
    s->SetValue(150);
    EXPECT_FLOAT_EQ(s->value(), 100);
    s->SetValue(-5);
    EXPECT_FLOAT_EQ(s->value(), 0);
    s->SetValue(42.5f);
    EXPECT_FLOAT_EQ(s->value(), 42.5f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.425f);
    EXPECT_EQ(values, (std::vector<float>{100, 0, 42.5f}));
}

// The new value is compared after clamping: 2 becomes 1 and is reported, then 3 becomes 1 again
// and is not.
TEST_F(WidgetsTest, SliderEventOnlyOnChange) {
    Slider* s = MakeSlider();
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    s->SetValue(2);  // clamps to 1
    s->SetValue(3);  // still 1: no event
    // Changes the value but leaves no entry in the list.
    s->SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));
}

TEST_F(WidgetsTest, SliderWholeNumbersRound) {
    Slider* s = MakeSlider();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    s->SetValue(3.2f);  // rounds to 3 again: no event
    s->SetValue(6.6f);
    EXPECT_FLOAT_EQ(s->value(), 7);
    EXPECT_EQ(values, (std::vector<float>{3, 7}));
}

// A range change reports only if it moves the value: 8 drops to 5 under the new maximum, widening
// back to 10 does not restore it, and a minimum of 6 lifts it to 6.
TEST_F(WidgetsTest, SliderRangeChangeReclampsAndNotifies) {
    Slider* s = MakeSlider();
    s->SetMaxValue(10);
    s->SetValue(8);
    s->SetMaxValue(5);
    EXPECT_FLOAT_EQ(s->value(), 5);
    s->SetMaxValue(10);  // the value stays
    s->SetMinValue(6);   // min above the value
    EXPECT_FLOAT_EQ(s->value(), 6);
    EXPECT_EQ(values, (std::vector<float>{8, 5, 6}));
}

TEST_F(WidgetsTest, SliderFillAndHandleFollowTheValue) {
    Slider* s = MakeSlider();
    s->SetValue(0.3f);
    // The fill stretches from anchor 0 to the value, while the handle has both anchors at the
    // value and so moves without stretching.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMax.x, 0.3f);
    s->direction = Slider::Direction::BottomToTop;
    s->SetValue(0.6f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.y, 0.6f);
    // The earlier 0.3 across must go back to 1, or the upright fill would keep only part of the
    // width.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
}

TEST_F(WidgetsTest, ToggleEventsCarryTheNewState) {
    Toggle* t = CreateToggle(*canvas, "Sound", "SOUND");
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Image* check = t->graphic->gameObject().GetComponent<Image>();
    EXPECT_FALSE(check->enabled());  // off: no check mark
    t->SetIsOn(true);
    // Setting the same state again raises no event, so the list holds a single true.
    t->SetIsOn(true);
    EXPECT_TRUE(check->enabled());
    t->SetIsOn(false);
    // The check mark and isOn follow, but the list ends at false.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ToggleFlipsOnClickWhileInteractable) {
    Toggle* t = CreateToggle(*canvas, "Sound", "SOUND");
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(events.Click(t->gameObject()));
    EXPECT_TRUE(events.Click(t->gameObject()));
    t->interactable = false;
    // The refused click also leaves the state alone: the list keeps its two entries.
    EXPECT_FALSE(events.Click(t->gameObject()));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ImageFillAmountIsClamped) {
    Image* fill = CreateImage(*canvas, "NosFill");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    fill->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    fill->SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
}

TEST_F(WidgetsTest, InputFieldEditsWhileSelected) {
    // The hint shows while the field is empty and hides once it has text.
    InputField* f = CreateInputField(*canvas, "hexInputField", "RRGGBB");
    f->characterLimit = 6;
    Strings heard;
    f->onValueChanged.AddListener([&](const std::string& s) { heard.push_back("v:" + s); });
    f->onEndEdit.AddListener([&](const std::string& s) { heard.push_back("end:" + s); });
    Graphic* hint = f->placeholder.get();
    EXPECT_TRUE(hint->enabled());

    // Text sent without focus is refused and raises no event, so the list starts with "v:ff".
    EXPECT_FALSE(f->ProcessTextInput("x"));  // not focused
    events.SetSelectedGameObject(&f->gameObject());
    EXPECT_TRUE(f->isFocused());
    f->ProcessTextInput("ff");
    // Two characters are in and the limit is six, so only "00ff" of this fits. The part that fits
    // is kept rather than the whole input refused.
    f->ProcessTextInput("00ff00");  // cut at six characters
    EXPECT_EQ(f->text(), "ff00ff");
    EXPECT_EQ(f->textComponent->text, "ff00ff");
    EXPECT_FALSE(hint->enabled());
    f->DeleteBackward();
    // Losing the selection ends the edit, which raises onEndEdit once, with the text as the last
    // deletion left it.
    events.SetSelectedGameObject(nullptr);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(heard, (Strings{"v:ff", "v:ff00ff", "v:ff00f", "end:ff00f"}));
}

TEST_F(WidgetsTest, InputFieldDeletesWholeCodePoints) {
    InputField* f = CreateInputField(*canvas, "Name", "");
    f->ActivateInputField();
    // The second letter takes two bytes in UTF-8. Deleting just one would leave a lone \xC3, which
    // is not valid text.
    f->ProcessTextInput("a\xC3\xA9");  // "aé"
    f->DeleteBackward();
    EXPECT_EQ(f->text(), "a");
    f->SetText("");
    EXPECT_TRUE(f->placeholder->enabled());
}

}  // namespace
}  // namespace rb::ui::testing
