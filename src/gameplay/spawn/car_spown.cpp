/*
 * Builds the play scene from stored choices, then serves its buttons. Creation hides the other
 * environments, sets up the chosen one and creates the car; half a second later v8 caches the
 * active vehicle, and the first frame applies the control scheme. PressToChange uses that cached
 * vehicle to move the gearbox output to the next differential, then restarts the active vehicle's
 * components.
 */
#include "gameplay/spawn/car_spown.h"

#include "gameplay/spawn/reset_value_kelo.h"
#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render_settings.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

RB_CLASS_DEF(Car_Spown)
RB_BINDABLE(Car_Spown, PressToChange);
RB_BINDABLE(Car_Spown, Shift_Garage);

namespace {
// An index outside the list or an empty reference is ignored, so callers may pass indexes that a
// short list does not hold.
void Show(const std::vector<Ref<GameObject>>& list, int index, bool value) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (GameObject* o = list[static_cast<std::size_t>(index)].get()) o->SetActive(value);
}
void Show(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}
}  // namespace

void Car_Spown::OnCreate() {
    if (!Instance) Instance = this;
    Check();
    Invoke("v8", 0.5f, [this] { v8(); });
}

void Car_Spown::OnFirstFrame() {
    Input_Btn();
}

// Hands out a pointer to the member list, not a copy, so it must not be kept longer than this
// behaviour lives.
const std::vector<Ref<GameObject>>* Car_Spown::SpawnPoints(int m) const {
    switch (m) {
        case 0:
            return &Env_One_Pos_For_Car;
        case 1:
            return &Env_Two_Pos_For_Car;
        case 2:
            return &Env_Three_Pos_For_Car;
        case 3:
            return &Env_Four_Pos_For_Car;
        default:
            return nullptr;
    }
}

void Car_Spown::Check() {
    const int m = Prefs::GetInt("MODE");
    // Any other MODE ends the setup here, with no environment hidden and no car created. The check
    // also ensures that SpawnPoints returns a list below, where its result is dereferenced without
    // a null test.
    if (m < 0 || m > 3) return;
    // With MODE 2, entries 0, 1 and 3 are hidden; entry 2 is not switched on here but stays as the
    // scene has it.
    for (int i = 0; i < 4; ++i)
        if (i != m) Show(Env, i, false);
    Show(Mission_Pickers, m, true);
    if (m < static_cast<int>(cubemap.size()))
        RenderSettings::Of(gameObject().scene()).customReflection =
            cubemap[static_cast<std::size_t>(m)];

    // Bad data creates no car rather than reading outside the lists.
    const std::vector<Ref<GameObject>>& points = *SpawnPoints(m);
    if (points.empty()) {
        Log::Error(Cat("Car_Spown: environment ", m, " has no spawn points; no car created"));
        return;
    }
    const int i = Random::Range(0, static_cast<int>(points.size()));
    const int c = Prefs::GetInt("CC");
    if (c < 0 || c >= static_cast<int>(Cars.size())) {
        Log::Error(Cat("Car_Spown: no car ", c, " among ", Cars.size(), " cars; no car created"));
        return;
    }
    const GameObject* point = points[static_cast<std::size_t>(i)].get();
    if (!point) {
        Log::Error(Cat("Car_Spown: spawn point ", i, " of environment ", m,
                       " is missing; no car created"));
        return;
    }
    const Transform& t = point->transform();
    spawned_ = Instantiate(Cars[static_cast<std::size_t>(c)], t.position(), t.rotation());
}

void Car_Spown::Input_Btn() {
    const int gass = Prefs::GetInt("GassBtn");
    // A stored value other than 0 or 1 leaves the controls as the scene set them; 0 selects the
    // two buttons, 1 the steering wheel.
    if (gass != 0 && gass != 1) return;
    const bool buttons = gass == 0;
    Show(RightBtn, buttons);
    Show(LeftBtn, buttons);
    Show(Steering, !buttons);
    if (MobileInputProvider* p = CurrentHorizontalAxisType.get())
        p->SetSteeringInputType(buttons ? SteeringInputType::Buttons
                                        : SteeringInputType::SteeringWheel);
}

void Car_Spown::v8() {
    vehicleController = VehicleManager::ActiveVehicle();
}

// Each press moves one step through the first three drive modes, from the one the jeep
// drives in now: its template's drivetrain before any press, so the first press
// already changes it.
void Car_Spown::PressToChange() {
    // Before the 0.5 s cache the active vehicle stands in for it.
    VehicleController* vc = vehicleController.get();
    if (!vc) vc = VehicleManager::ActiveVehicle();
    const int modes = 3;
    // Starting value for when the current drive mode cannot be read: one step on from the last
    // press, so COUNT 2 gives (2 + 1) % 3 = 0.
    int k = (COUNT + 1) % modes;
    if (vc) {
        // A differential matching the present output overrides that starting value: output on
        // differential 1 gives k = 2, output on differential 2 wraps round to 0.
        for (int i = 0; i < modes; ++i)
            if (vc->powertrain.transmission.output() == vc->powertrain.differential(i))
                k = (i + 1) % modes;
        if (Differential* d = vc->powertrain.differential(k))
            vc->powertrain.transmission.SetOutput(d);
        else
            Log::Error(Cat("Car_Spown: the powertrain has no differential ", k));
    }
    for (std::size_t i = 0; i < IMG.size(); ++i) Show(IMG, static_cast<int>(i), false);
    Show(IMG, k, true);
    // Has to come after SetOutput, since the restart is what makes the new connection take hold.
    if (VehicleController* active = VehicleManager::ActiveVehicle()) Reset_Value_Kelo(*active);
    COUNT = k;
}

void Car_Spown::Shift_Garage() {
    if (Engine* e = Engine::Current()) e->LoadScene("Mainmenu");
    // Set even when there is no engine to load the menu, so a changed time scale is not left
    // behind.
    Time::SetTimeScale(1);
}

}  // namespace rb
