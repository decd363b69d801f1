#pragma once
// MistoryBox, on the jeep: driving into a box tagged "MistoryBox" opens it for one of
// five surprises, drawn with equal odds: the ready-made looks mis[0..2] (Option1 to
// Option3), or CashOne or CashTwo coins (Option4, Option5). The box shows its opened
// look at once and hides 1 s later. A look lasts until ResetCars_Kelo of the car's
// CarCustomValues brings back the saved one (next and replay handlers, a new scene).

#include <array>
#include <functional>
#include <vector>

#include "gameplay/pickups/my_mistory.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;

class MistoryBox final : public Behaviour {
    RB_CLASS(MistoryBox)
  public:
    std::vector<MyMistory> mis;  // entries 0, 1, 2 serve Option1, Option2, Option3
    bool Check1 = false;         // Option1 also puts on its body texture
    bool Check2 = false;         // Option2 also puts on its body texture
    int CashOne = 0;             // coins of Option4
    int CashTwo = 0;             // coins of Option5

    static constexpr float kHideAfter = 1.0f;  // seconds the opened box stays

  protected:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void FillOptions();
    void CallRandomFunction();
    void Option1();
    void Option2();
    void Option3();
    void Option4();
    void Option5();
    // Fits mis[entry] on the driven car; `plainTexture`: clear the paint's texture
    // first and put on the look's body texture only when `withTexture`.
    void FitLook(int entry, bool plainTexture, bool withTexture);
    Routine OpenBox(Ref<GameObject> box);

    std::array<std::function<void()>, 5> options;
};

}  // namespace rb
