#pragma once
// MistoryBoxCash, on the jeep: driving into a box tagged "MistoryBox" pays one of the
// three sums mis[0..2], drawn with equal odds, and hides the box at once.

#include <array>
#include <functional>
#include <vector>

#include "gameplay/pickups/my_mistory.h"
#include "platform/core/behaviour.h"

namespace rb {

class MistoryBoxCash final : public Behaviour {
    RB_CLASS(MistoryBoxCash)
  public:
    std::vector<MyMisCash> mis;  // entries 0, 1, 2 serve Option1, Option2, Option3

  protected:
    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void FillOptions();
    void CallRandomFunction();
    void Option1();
    void Option2();
    void Option3();
    void Pay(int entry);

    std::array<std::function<void()>, 3> options;
};

}  // namespace rb
