#pragma once
// Tinta_ExampleScript: one paint picker panel, for the body paint or the window tint.
// Picking previews the colour on the car at once; buying costs 200 coins and stores
// the colour in the car's record as "#RRGGBB" with its bought flag. The record is the
// one of the CarCustomValues singleton, the material the active vehicle's.

#include "garage/paint/body_types.h"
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
    // Pays 200 coins; false (with the not-enough-coins panel) when the balance is short.
    bool Pay();
    void ShowBought();
};

}  // namespace rb
