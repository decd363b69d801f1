// CarCustomValues: the car's lifecycle (load on show, save on hide), the full apply of
// the record, restoring the saved look, the garage/driving switch of the car's camera
// and effects, and the operations buttons may call.

#include "garage/custom/car_custom_values.h"

#include "garage/custom/car_on_show.h"
#include "garage/custom/video_unlock.h"
#include "garage/save/game_saver.h"
#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/settings/setting_sctript.h"

// The display operations share their names with the private appliers that take no
// argument, so their registrations name the one-integer overload.
#define RB_BINDABLE_INT_OVERLOAD(Class, Operation)                                         \
    static const ::rb::detail::BindableRegistrar RB_BINDABLE_CAT(rb_bindable_, __LINE__) { \
        [] {                                                                               \
            auto op = ::rb::detail::MakeBindable(                                          \
                #Class, #Operation, static_cast<void (Class::*)(int)>(&Class::Operation)); \
            op.registeredInstance = ::rb::detail::InstanceGetter<Class>();                 \
            return op;                                                                     \
        }()                                                                                \
    }

namespace rb {

RB_CLASS_DEF(CarCustomValues)
RB_BINDABLE(CarCustomValues, ResetCars_Kelo);
RB_BINDABLE(CarCustomValues, PrefDataSave);

RB_BINDABLE_INT_OVERLOAD(CarCustomValues, ChangeBodyColor);
RB_BINDABLE_INT_OVERLOAD(CarCustomValues, ChangeWindowColor);
RB_BINDABLE_INT_OVERLOAD(CarCustomValues, ChangeBodyTexture);
RB_BINDABLE_INT_OVERLOAD(CarCustomValues, ChangeBodyTexture_Kelo);
RB_BINDABLE_INT_OVERLOAD(CarCustomValues, ChangeWheelTexture);
RB_BINDABLE_INT_OVERLOAD(CarCustomValues, ChangeRimTexture);
RB_BINDABLE(CarCustomValues, ChangeSelectedFrontBumper);
RB_BINDABLE(CarCustomValues, ChangeSelectedHoods);
RB_BINDABLE(CarCustomValues, ChangeSelectedRareBumper);
RB_BINDABLE(CarCustomValues, ChangeSelectedRoofCages);
RB_BINDABLE(CarCustomValues, ChangeSelectedLights);
RB_BINDABLE(CarCustomValues, ChangeFrontBumper);
RB_BINDABLE(CarCustomValues, ChangeHoods);
RB_BINDABLE(CarCustomValues, ChangeRareBumper);
RB_BINDABLE(CarCustomValues, ChangeRoofCages);
RB_BINDABLE(CarCustomValues, ChangeLight);

RB_BINDABLE(CarCustomValues, setTyre);
RB_BINDABLE(CarCustomValues, setSpoiler);
RB_BINDABLE(CarCustomValues, setCaliper);
RB_BINDABLE(CarCustomValues, setWindow);
RB_BINDABLE(CarCustomValues, setBodyColor);
RB_BINDABLE(CarCustomValues, setBodyTexture);
RB_BINDABLE(CarCustomValues, setWheelTexture);
RB_BINDABLE(CarCustomValues, setRimTexture);
RB_BINDABLE(CarCustomValues, setFrontBumper);
RB_BINDABLE(CarCustomValues, setHood);
RB_BINDABLE(CarCustomValues, setRearBumper);
RB_BINDABLE(CarCustomValues, setRoofCages);
RB_BINDABLE(CarCustomValues, setLights);

RB_BINDABLE(CarCustomValues, SaveTyre);
RB_BINDABLE(CarCustomValues, SaveSpoiler);
RB_BINDABLE(CarCustomValues, SaveCaliper);
RB_BINDABLE(CarCustomValues, SaveWindow);
RB_BINDABLE(CarCustomValues, SaveBodyColor);
RB_BINDABLE(CarCustomValues, SaveBodyTexture);
RB_BINDABLE(CarCustomValues, SaveWheelTexture);
RB_BINDABLE(CarCustomValues, SaveRimTexture);
RB_BINDABLE(CarCustomValues, SaveFrontBumper);
RB_BINDABLE(CarCustomValues, SaveHood);
RB_BINDABLE(CarCustomValues, SaveRearBumper);
RB_BINDABLE(CarCustomValues, SaveRoofCages);
RB_BINDABLE(CarCustomValues, SaveLights);

// --- engine steps ---------------------------------------------------------------

void CarCustomValues::OnFirstFrame() {
    Instance = this;
    // A car unlocked by a video is good for one drive: its first frame after the
    // unlock, in whichever scene, spends it.
    if (Prefs::GetString(JasonName) == "Add") {
        Prefs::SetString(JasonName, "Null");
        VideoUnlock::ClearOnActiveVehicle();
    }
}

void CarCustomValues::OnActivate() {
    LoadSaved();
    ScheduleReapply();
    // The tint goes on at once; the rest follows a moment later with the full apply.
    setwindow();
}

void CarCustomValues::OnDeactivate() {
    SaveGameData();
}

// --- restoring the saved look -------------------------------------------------------

void CarCustomValues::ResetCars_Kelo() {
    // After a failed save the file holds an older record; reading that back would throw
    // away what was bought since, so the record in memory stays and is saved next time.
    if (GameSaver::Save(JasonName, PrefDataInstance)) LoadSaved();
    LoadCustomizationValues();
    ScheduleReapply();
    setcolour();
}

void CarCustomValues::PrefDataSave() {
    LoadSaved();
    LoadCustomizationValues();
    ScheduleReapply();
}

void CarCustomValues::SaveGameData() {
    GameSaver::Save(JasonName, PrefDataInstance);
}

bool CarCustomValues::SaveRecordNow() {
    return GameSaver::Save(JasonName, PrefDataInstance);
}

void CarCustomValues::LoadSaved() {
    if (std::optional<CarPrefData> saved = GameSaver::Load<CarPrefData>(JasonName))
        PrefDataInstance = std::move(*saved);
}

void CarCustomValues::ScheduleReapply() {
    StartRoutine(CahangeWheels(), "CahangeWheels");
    Invoke("Cam_Check", 0.5f, [this] { Cam_Check(); });
}

Routine CarCustomValues::CahangeWheels() {
    co_await Wait(0.01f);
    LoadCustomizationValues();
}

void CarCustomValues::LoadCustomizationValues() {
    const CarPrefData& r = PrefDataInstance;
    WindowColorIndex = r.selectedWindow;
    ChangeWindowColor();
    WheelColorIndx = -1;
    WheelTextureIndex = r.selectedwheelTexture;
    ChangeWheelTexture();
    RimColorIndex = -1;
    RimTextureIndex = r.selectedRimTexture;
    ChangeRimTexture();
    FrontBumperIndex = r.selectedFrontBumpers;
    ChangeFrontBumper();
    HoodIndex = r.selectedHoods;
    ChangeHoods();
    RearBumperIndex = r.selectedRearBumpers;
    ChangeRareBumper();
    RoofCagesIndex = r.selectedRoofCages;
    ChangeRoofCages();
    LightIndex = r.selectedLight;
    ChangeLight();
    if (r.isTexture) {
        BodyColorIndex = -1;
        BodyTextureIndex = r.selectedBodyTexture;
        ChangeBodyTexture();
    } else {
        BodyColorIndex = r.selectedBodyColor;
        BodyTextureIndex = -1;
        ChangeBodyColor();
    }
    // Last, so the paint material always ends with the bought paint.
    setcolour();
}

void CarCustomValues::Cam_Check() {
    const Scene* scene = ActiveScene();
    if (scene && scene->name() == "Mainmenu") {
        if (Car_Camera) Car_Camera->SetActive(false);
        if (MyParticals) MyParticals->SetActive(true);
        SettingSctript* settings = SettingSctript::Instance.get();
        if (!settings) {
            Log::Error(Cat("CarCustomValues ", JasonName,
                           ": no settings screen to show or hide the customization buttons"));
            return;
        }
        if (Customization_OFF)
            settings->Cus_OFF();
        else
            settings->Cus_ON();
        return;
    }
    if (Car_Camera) Car_Camera->SetActive(true);
    if (MyParticals) MyParticals->SetActive(false);
}

int CarCustomValues::CurrentCarIndex() {
    if (const CarOnShow* garage = CarOnShow::registered.get()) return garage->ShownCarIndex();
    // The menu goes with the garage scene; the car being driven is the one it stored
    // when the drive began.
    return Prefs::GetInt("CC");
}

}  // namespace rb
