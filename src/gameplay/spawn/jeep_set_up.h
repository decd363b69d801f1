#pragma once
// On every car template: publishes the jeep's rigid body, its camera switch object and
// the mission flags.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class GameObject;
class Rigidbody;

class JeepSetUp final : public Behaviour {
    RB_CLASS(JeepSetUp)
  public:
    static inline Ref<JeepSetUp> Instance;

    Ref<GameObject> Arrow;
    Ref<GameObject> Mud_Particals;  // not used
    Ref<GameObject> Touch_Cam;
    Ref<Rigidbody> rb;  // fetched on the first frame
    bool Cp_level = false;
    bool time_level = false;

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace rb
