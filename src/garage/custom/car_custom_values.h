#pragma once
// CarCustomValues: one car's customization. It owns the car's record (loaded when the
// car is shown, saved when it is hidden or reset), applies the record to the car's
// materials and part objects, and offers the shop and the paint pickers three families
// of operations:
//   display (Change...(int))   show an item at once; the record is not touched;
//   select  (set...())         copy the shown item into the record's choice fields;
//   bought  (Save...())        append the shown item to the record's bought lists.
// The file is written on deactivation, by ResetCars_Kelo and by every purchase (before
// its coins are taken, so a kill never leaves a charge for an item the file lacks).
//
// Indexes come from the scene and the shop. One that lies outside its list (or a
// material list that is empty) is logged as an error and the step changes nothing.

#include <memory>
#include <string>
#include <vector>

#include "garage/custom/kelo_wheels.h"
#include "garage/save/car_pref_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

namespace rb {

class CarCustomValues : public Behaviour {
    RB_CLASS_DECL(CarCustomValues)
  public:
    KELO_WheelsPtr SH_Wheels;
    CarPrefData PrefDataInstance;
    std::string JasonName;               // the save name and the key of the car's video marker
    std::vector<MaterialPtr> BodyMat;    // element 0 is the paint material
    std::vector<MaterialPtr> windowMat;  // only element 0 is used
    std::vector<MaterialPtr> rimMat;
    std::vector<MaterialPtr> wheelMat;

    // Recorded by the select and bought operations only; nothing shows them.
    int tyreIndex = 0;
    int SpoilerIndex = 0;
    int CaliperColorIndex = 0;

    // What the car shows; -1: none (body colour, parts), or the default or bought tint
    // (window, below 0).
    int WheelColorIndx = 0;
    int RimColorIndex = 0;
    int BodyColorIndex = 0;
    int BodyTextureIndex = 0;
    int WindowColorIndex = 0;
    int WheelTextureIndex = 0;
    int RimTextureIndex = 0;
    int FrontBumperIndex = 0;
    int HoodIndex = 0;
    int RearBumperIndex = 0;
    int RoofCagesIndex = 0;
    int LightIndex = 0;

    float TyreSizeValue = 0;
    int wheelPrice = 0;
    int spoilerPrice = 0;
    int caliperPrice = 0;
    int windowPrice = 0;
    int bodyColorPrice = 0;
    int bodyTexturePrice = 0;
    int wheelTexturePrice = 0;
    int rimTexturePrice = 0;
    int frontbumperPrice = 0;
    int HoodPrice = 0;
    int RearbumperPrice = 0;
    int RoofCagesPrice = 0;
    int LightPrice = 0;

    // The controller whose first frame ran last; in the driving scene, the driven car.
    static inline Ref<CarCustomValues> Instance;

    std::vector<Ref<GameObject>> Front_Bumpers;
    std::vector<Ref<GameObject>> Front_Hood;
    std::vector<Ref<GameObject>> Rear_Bumpers;
    std::vector<Ref<GameObject>> Roof_Light;
    std::vector<Ref<GameObject>> Roof_Cages;
    // The shop's item buttons, one per catalogue texture.
    std::vector<Ref<GameObject>> Body_Texture;
    std::vector<Ref<GameObject>> Wheel_Texture;
    std::vector<Ref<GameObject>> Rim_Texture;
    Ref<GameObject> Car_Camera;      // the car's own camera rig, on outside the garage
    Ref<GameObject> MyParticals;     // the car's particle effects, on in the garage
    bool Customization_OFF = false;  // the garage hides its customization buttons

    // --- restoring the saved look ----------------------------------------------
    // Saves the record, reads it back and applies it again (undoing mystery boxes).
    void ResetCars_Kelo();
    // Reads the record back and applies it again; writes nothing.
    void PrefDataSave();
    // Writes the record to the car's save file now (a purchase); false when the file
    // could not take it.
    bool SaveRecordNow();

    // --- display family ---------------------------------------------------------
    void ChangeBodyColor(int Index);
    void ChangeWindowColor(int Index);
    void ChangeBodyTexture(int Index);
    // The body texture alone, paint left as it is (the mystery boxes' look).
    void ChangeBodyTexture_Kelo(int Index);
    void ChangeWheelTexture(int Index);
    void ChangeRimTexture(int Index);
    void ChangeSelectedFrontBumper(int Index);
    void ChangeSelectedHoods(int Index);
    void ChangeSelectedRareBumper(int Index);
    void ChangeSelectedRoofCages(int Index);
    void ChangeSelectedLights(int Index);

    // Part appliers: hide every object of the kind, then show the one at its index.
    void ChangeFrontBumper();
    void ChangeHoods();
    void ChangeRareBumper();
    void ChangeRoofCages();
    void ChangeLight();

    // --- select family ----------------------------------------------------------
    void setTyre();
    void setSpoiler();
    void setCaliper();
    void setWindow();
    void setBodyColor();
    void setBodyTexture();
    void setWheelTexture();
    void setRimTexture();
    void setFrontBumper();
    void setHood();
    void setRearBumper();
    void setRoofCages();
    void setLights();

    // --- bought family ----------------------------------------------------------
    void SaveTyre();
    void SaveSpoiler();
    void SaveCaliper();
    void SaveWindow();
    void SaveBodyColor();
    void SaveBodyTexture();
    void SaveWheelTexture();
    void SaveRimTexture();
    void SaveFrontBumper();
    void SaveHood();
    void SaveRearBumper();
    void SaveRoofCages();
    void SaveLights();

  protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;

  private:
    void SaveGameData();
    // Replaces the record with the saved one, when there is a readable file.
    void LoadSaved();
    // The whole record onto the car, window first, paint last.
    void LoadCustomizationValues();
    Routine CahangeWheels();
    void Cam_Check();
    // The full apply again 0.01 s later, and Cam_Check 0.5 s later.
    void ScheduleReapply();
    void setwindow();
    void setcolour();

    // Appliers of what the display indexes say.
    void ChangeBodyColor();
    void ChangeWindowColor();
    void ChangeBodyTexture();
    void ChangeBodyTexture_Kelo();
    void ChangeWheelTexture();
    void ChangeRimTexture();

    // Element 0 of the catalogue, or null (logged).
    const KELO_Wheels::ChangableWheels* Catalogue() const;
    // Element 0 of a material list, or null (logged).
    Material* First(const std::vector<MaterialPtr>& list, const char* listName) const;
    // The garage's car index: the menu's while it lives, else the car being driven.
    static int CurrentCarIndex();
};

}  // namespace rb
