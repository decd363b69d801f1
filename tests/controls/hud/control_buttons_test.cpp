// HUD control widgets: the release pulse and event, the registry, the wheel's snap
// back and the analog throttle.

#include "controls/hud/control_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/hud/analog_throttle.h"
#include "platform/core/log.h"
#include "platform/physics/physics_harness.h"
#include "platform/ui/slider.h"

namespace rb {
namespace {

using Type = ControlButtons::ControlType;

// Each test gets its own harness and engine. It builds widgets with Widget, runs Frame so the
// engine processes them, then calls the press and drag handlers directly and reads the widget's
// public fields. The registry fields belong to the ControlButtons class rather than to the
// harness, so a test creates the widgets it expects to find there.
class ControlButtonsTest : public ::testing::Test {
  protected:
    PhysicsHarness h;

    // Created as a scene creates it: designer values first, then the create hook.
    ControlButtons* Widget(Type type, const std::string& name = "Widget") {
        // The batch lasts until the function returns, so controlType is already set when the
        // create hook reads it.
        Engine::Batch batch(h.engine());
        GameObject* o = h.Create(name);
        auto* c = o->AddComponent<ControlButtons>();
        c->controlType = type;
        return c;
    }
    void Frame() { h.engine().RunFrame(1.0f / 60.0f); }
};

TEST_F(ControlButtonsTest, AReleaseRaisesTheEventOnceInOrderAndAOneFramePulse) {
    ControlButtons* b = Widget(Type::Gas);
    std::vector<int> calls;
    b->SubscribeWasPressed([&] { calls.push_back(1); });
    const auto second = b->SubscribeWasPressed([&] { calls.push_back(2); });
    Frame();
    b->Press_Kelo(true);
    EXPECT_TRUE(b->isDown);
    EXPECT_TRUE(calls.empty());
    b->Press_Kelo(false);
    // Both handlers have run inside the releasing call itself, in subscription order, before any
    // further frame.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(b->isDown);
    EXPECT_TRUE(b->wasPressed);
    Frame();
    Frame();
    EXPECT_FALSE(b->wasPressed) << "the pulse ends with the next frame";

    // With the second handler removed, one more press and release adds a single 1, giving {1, 2,
    // 1}. Pressed raises the same event as Press_Kelo.
    EXPECT_TRUE(b->UnsubscribeWasPressed(second));
    b->Pressed(true);
    b->Pressed(false);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(ControlButtonsTest, APressWhileHeldOrAReleaseWhileIdleRaisesNothing) {
    // None of these sequences goes from down to up, the one change that raises the event: the
    // first never lets go, the others let go without a hold.
    const std::vector<std::vector<bool>> cases = {{true, true}, {false}, {false, false}};
    for (const auto& presses : cases) {
        // A new widget per case, because the first case leaves its widget held down and a later
        // release on it would count.
        ControlButtons* b = Widget(Type::Brake);
        int raised = 0;
        b->SubscribeWasPressed([&] { ++raised; });
        Frame();
        for (bool down : presses) b->Pressed(down);
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(b->wasPressed);
        EXPECT_EQ(b->isDown, presses.back());
    }
}

TEST_F(ControlButtonsTest, TheRegistryHoldsTheWidgetOfEachTypeCreatedLast) {
    ControlButtons* first = Widget(Type::Left, "First");
    ControlButtons* last = Widget(Type::Left, "Last");
    ControlButtons* winch = Widget(Type::Winch);
    ControlButtons* endGame = Widget(Type::EndGame);
    ControlButtons* endChallenge = Widget(Type::EndChallenge);
    Frame();
    EXPECT_NE(first, last);
    EXPECT_EQ(ControlButtons::Left.get(), last);
    EXPECT_EQ(ControlButtons::WinchButton.get(), winch);
    EXPECT_EQ(ControlButtons::RegistryField(Type::EndGame), nullptr);
    // Steps through the enum by number and skips types without a field, to show that the EndGame
    // widget was not filed under another type either.
    for (Type t = Type::Gas; t <= Type::GoHome; t = static_cast<Type>(static_cast<int>(t) + 1))
        if (Ref<ControlButtons>* field = ControlButtons::RegistryField(t)) {
            EXPECT_NE(field->get(), endGame) << static_cast<int>(t);
        }
    EXPECT_EQ(ControlButtons::RegistryField(static_cast<Type>(23)), nullptr);
    EXPECT_EQ(ControlButtons::EndChallenge.get(), endChallenge);
    EXPECT_FALSE(endChallenge->gameObject().activeSelf()) << "registered and hidden";

    // Kept, not cleared, when the widget goes; it reads empty.
    Destroy(&last->gameObject());
    // The first Left widget is still alive here, yet the field does not fall back to it.
    Frame();
    EXPECT_EQ(ControlButtons::Left.get(), nullptr);
}

TEST_F(ControlButtonsTest, AnAnalogGasWidgetFindsTheThrottleBesideItOrNone) {
    ControlButtons* alone = Widget(Type::AnalogGas, "Alone");
    AnalogThrottle* throttle = nullptr;
    ControlButtons* withSlider = nullptr;
    {
        // Both components and the type are in place before the batch closes, so the throttle is
        // already there when the widget looks for it.
        Engine::Batch batch(h.engine());
        GameObject* o = h.Create("WithSlider");
        throttle = o->AddComponent<AnalogThrottle>();
        withSlider = o->AddComponent<ControlButtons>();
        withSlider->controlType = Type::AnalogGas;
    }
    Frame();
    EXPECT_EQ(alone->analogThrottle.get(), nullptr);
    EXPECT_EQ(withSlider->analogThrottle.get(), throttle);
    EXPECT_EQ(ControlButtons::AnalogGas.get(), withSlider);
}

TEST_F(ControlButtonsTest, OnlyTheWheelSnapsBackWhenADragEnds) {
    for (Type type : {Type::Wheel, Type::Gas}) {
        ControlButtons* b = Widget(type);
        Frame();
        const Quat turned = Euler(0, 0, 40);
        b->transform().SetLocalRotation(turned);
        b->steerAmount = 0.6f;
        ui::PointerEventData e;
        b->OnEndDrag(e);
        const bool wheel = type == Type::Wheel;
        EXPECT_FLOAT_EQ(b->steerAmount, wheel ? 0.0f : 0.6f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1. A wheel left at 40 degrees would give cos 20, about 0.94, and fail.
        EXPECT_NEAR(std::abs(glm::dot(b->transform().localRotation(), wheel ? Identity() : turned)),
                    1.0f, 1e-5f);
        // Steering is set again because OnEndDrag has just zeroed it on the wheel; DRAGEnd_Kelo
        // has to clear it by itself.
        b->steerAmount = 0.6f;
        b->DRAGEnd_Kelo();
        EXPECT_FLOAT_EQ(b->steerAmount, wheel ? 0.0f : 0.6f);
    }
}

TEST_F(ControlButtonsTest, TheFirstDragOnTheWheelEndsItsTutorial) {
    ControlButtons* b = Widget(Type::Wheel);
    Frame();
    Log::ClearCaptured();
    ui::PointerEventData e;
    b->OnBeginDrag(e);
    b->OnBeginDrag(e);
    int count = 0, tutorial = 0;
    for (const LogLine& l : Log::TakeCaptured()) {
        // Whole lines are compared, so the two similar messages are counted apart: the first comes
        // with each drag, the second only with the first drag.
        count += l.text == "ON DRAG IN IF COUNT";
        tutorial += l.text == "ON DRAG IN IF 2 COUNT";
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tutorial, 1);
}

TEST_F(ControlButtonsTest, TheAnalogThrottleFollowsItsSliderAndZeroesBoth) {
    ControlButtons* b = Widget(Type::AnalogGas);
    GameObject* s = h.Create("Slider");
    auto* slider = s->AddComponent<ui::Slider>();
    auto* throttle = s->AddComponent<AnalogThrottle>();
    // Slider and widget sit on different objects here, so the links are made by hand before the
    // first frame.
    throttle->scrollBar = slider;
    throttle->controlButtons = b;
    Frame();
    // The maximum is raised first so that 1.5 lies within the range. The widget then receives the
    // slider's own value, 1.5, not its share of the range, 0.75.
    slider->SetMaxValue(2);
    slider->SetValue(1.5f);
    throttle->UpdateThrottle();
    EXPECT_FLOAT_EQ(b->throttleAmount, 1.5f);
    EXPECT_FALSE(throttle->showingTutorial());
    throttle->ZeroThrottle();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(b->throttleAmount, 0.0f);
}

}  // namespace
}  // namespace rb
