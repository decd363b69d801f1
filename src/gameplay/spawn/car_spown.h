#pragma once
// Turns the gameplay scene into the environment chosen in the menu ("MODE") and
// creates the chosen car ("CC") at a random spawn point of it; applies the stored
// control scheme ("GassBtn") on the first frame; serves the drive-mode button.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace rb {

class Cubemap;
class GameObject;
class MobileInputProvider;
class VehicleController;

class Car_Spown final : public Behaviour {
    RB_CLASS_DECL(Car_Spown)
  public:
    static inline Ref<Car_Spown> Instance;

    std::vector<Template> Cars;
    std::vector<Ref<GameObject>> Env;
    std::vector<Ref<GameObject>> Mission_Pickers;
    // Spawn points of environments 0 to 3 (their transforms).
    std::vector<Ref<GameObject>> Env_One_Pos_For_Car;
    std::vector<Ref<GameObject>> Env_Two_Pos_For_Car;
    std::vector<Ref<GameObject>> Env_Three_Pos_For_Car;
    std::vector<Ref<GameObject>> Env_Four_Pos_For_Car;
    std::vector<std::shared_ptr<Cubemap>> cubemap;
    std::vector<Ref<GameObject>> IMG;
    Ref<VehicleController> vehicleController;
    Ref<GameObject> LeftBtn;
    Ref<GameObject> RightBtn;
    Ref<GameObject> Steering;
    Ref<MobileInputProvider> CurrentHorizontalAxisType;
    Ref<GameObject> FillBar;  // not used

    // UI: the drive-mode button.
    void PressToChange();
    // UI: back to the garage.
    void Shift_Garage();

    int count() const { return COUNT; }
    // The car Check created (null when none was).
    GameObject* spawnedCar() const { return spawned_.get(); }
    // Spawn points of environment m (null outside 0 to 3).
    const std::vector<Ref<GameObject>>* SpawnPoints(int m) const;

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    void Check();
    void Input_Btn();
    void v8();

    int COUNT = 0;  // the drive mode the last press chose
    Ref<GameObject> spawned_;
};

}  // namespace rb
