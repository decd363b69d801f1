#pragma once
// CarStrip: the garage's car list, one CarSelectionBtnRef button per car of the
// garage list (button i stands for car i). A car not yet usable wears its lock, the
// equipped car its mark, and the button of the car on show is lit. Buying, equipping
// and a video unlock (which comes from the advert, not from a button) change what the
// marks should say, so the strip checks them every frame it is open.

#include <vector>

#include "garage/menu/car_selection_btn_ref.h"
#include "garage/menu/mian_menu.h"
#include "platform/core/behaviour.h"
#include "platform/render/color.h"

namespace rb {

class CarStrip : public Behaviour {
    RB_CLASS(CarStrip)
  public:
    Ref<MianMenu> Menu;
    std::vector<Ref<CarSelectionBtnRef>> Buttons;
    Color ButtonColor = Color::White();   // a button's face
    Color ShowingColor = Color::White();  // the face of the car on show

    // Brings every button's marks and face up to date; marks already right are left
    // alone.
    void Refresh();

  protected:
    void OnActivate() override;
    void PerFrame() override;

  private:
    // Each button without a car to stand for is logged once, not every frame.
    std::vector<bool> reported_;
};

}  // namespace rb
