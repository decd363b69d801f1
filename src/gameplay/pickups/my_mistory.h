#pragma once
// The designer's records behind the boxes: a ready-made look a mystery box fits on
// the jeep, and a sum a cash box pays.

#include "platform/render/color.h"

namespace rb {

// Part numbers count from 1 in the jeep's part lists; the body texture from 0.
struct MyMistory {
    int F_BumberIndex = 1;
    int R_Bumper_Index = 1;
    int Hood_Index = 1;
    int RoofCage_Index = 1;
    int Light_Index = 1;
    int Body_Texture = 0;
    Color bodyColor = Color::White();
};

struct MyMisCash {
    int CashAmount = 0;
};

}  // namespace rb
