// The car list's marks on a small garage built in code: a locked car that is also the
// equipped one, and a button with no car to stand for.

#include "content/garage/car_strip.h"

#include <gtest/gtest.h>

#include "garage/menu/garage_fixture.h"

namespace rb::test {
namespace {

class CarStripTest : public GarageTest {
  protected:
    CarStrip* strip = nullptr;
    std::vector<CarSelectionBtnRef*> buttons;

    // A strip of `count` buttons over a garage of three cars; it opens after a frame.
    void BuildStrip(int count) {
        BuildGarage(3);
        Engine::Batch batch(*engine);
        GameObject* o = Obj("CarStrip");
        o->SetActive(false);
        strip = o->AddComponent<CarStrip>();
        strip->Menu = menu;
        strip->ButtonColor = Color(1, 0, 0, 1);
        strip->ShowingColor = Color(0, 1, 0, 1);
        for (int i = 0; i < count; ++i) {
            GameObject* b = Obj("Buttons[" + std::to_string(i) + "]", o);
            b->AddComponent<ui::Image>();
            auto* ref = b->AddComponent<CarSelectionBtnRef>();
            ref->lockImage = Obj("lockImage", b);
            ref->SelectedImage = Obj("SelectedImage", b);
            strip->Buttons.emplace_back(ref);
            buttons.push_back(ref);
        }
    }
    std::string Marks() const {
        std::string out;
        for (const CarSelectionBtnRef* b : buttons) {
            const bool lock = On(b->lockImage), mark = On(b->SelectedImage);
            out += lock && mark ? '!' : lock ? 'L' : mark ? 'E' : '-';
        }
        return out;
    }
};

TEST_F(CarStripTest, ALockedEquippedCarShowsItsLockAndAButtonWithoutACarIsLoggedOnce) {
    Prefs::SetInt("PlayerCarNumber", 2);  // car 2 costs and is not bought
    BuildStrip(4);
    Frames(1);
    strip->gameObject().SetActive(true);
    EXPECT_EQ(Marks(), "-LL-");  // only car 0 is free
    Frames(5);
    std::size_t about = 0;
    for (const LogLine& line : Log::TakeCaptured())
        about += line.level == LogLevel::Error &&
                 line.text.find("CarStrip: button 3") != std::string::npos;
    EXPECT_EQ(about, 1u) << "logged once, not every frame";

    // Bought, it wears the equipped mark; the face lights the car on show.
    Prefs::SetInt("CarBought2", 1);
    menu->CarSelection(1);
    Frames(1);
    EXPECT_EQ(Marks(), "-LE-");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            buttons[static_cast<std::size_t>(i)]->gameObject().GetComponent<ui::Image>()->color,
            i == 1 ? strip->ShowingColor : strip->ButtonColor);
}

}  // namespace
}  // namespace rb::test
