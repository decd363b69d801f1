#pragma once
// Tinta_ExampleScript: one paint picker panel, for the body paint or the window tint.
// Picking previews the colour on the car at once; buying costs 200 coins and stores
// the colour in the car's record as "#RRGGBB" with its bought flag, in the car's save
// file before the coins are taken. Material and record are those of the car on show.

#include <optional>
#include <string>

#include "garage/paint/body_types.h"
#include "garage/save/car_pref_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/text.h"

namespace rb {

class Tinta_ExampleScript : public Behaviour {
    RB_CLASS_DECL(Tinta_ExampleScript)
  public:
    static constexpr int kPrice = 200;
    // What the price label reads once the colour on show is bought.
    static constexpr const char* kBoughtText = "OWNED";

    bool getStartingColorFromMaterial = false;
    Ref<ui::ColorPicker> tinta;
    MaterialPtr material;
    Color Colour_Container;
    Body_Types MyColour = Body_Types::Body_Paint;
    Ref<GameObject> Buy_Btn;
    Ref<GameObject> BuyBtn_Win;
    Ref<GameObject> Select_Btn;
    Ref<ui::Text> Coins;

    void Buy_Colour();
    void Buy_Colour_Window();
    void BACK();
    void BACK_Window() {}

  protected:
    void OnActivate() override;
    void OnFirstFrame() override;

  private:
    void OnChangeColor(const Color& co);
    // Stores the previewed colour in the shown car's record and file, then takes the
    // 200 coins; false when refused (short balance, no car, a file that cannot take it).
    bool Buy(const char* what, std::optional<std::string> CarPrefData::*colour,
             bool CarPrefData::*bought);
    void ShowBought();
};

}  // namespace rb
