/*
 * Fits a jeep with what the garage can change: paint, glass, tyre and rim materials, bolt-on parts
 * and priced texture entries, gathered in one CarCustomValues. CustomizedGameplayCars wraps each
 * fleet template so that the jeep is built first and FitCustomization then runs on the result,
 * finding body, cabin and wheels by child name. The colours and textures on offer come from one
 * shared catalogue, while the parts and their unlock records are made anew for each car.
 */
#include "content/garage/car_fitting.h"

#include <memory>
#include <string>

#include "content/garage/garage_parts.h"
#include "content/garage/garage_textures.h"
#include "garage/custom/car_custom_values.h"
#include "garage/shop/btn_reference.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

KELO_WheelsPtr BuildCatalogue() {
    auto shared = std::make_shared<KELO_Wheels>();
    KELO_Wheels::ChangableWheels c;
    for (int i = 0; i < 12; ++i) c.BodyColors.push_back(Color(0.08f * i, 0.5f, 1 - 0.07f * i, 1));
    c.BodyVinyls = BodyVinylTextures();
    c.Wheeltxt = TyreTextures();
    c.Rimtxt = RimTextures();
    // Both colour lists gain one entry per spec in the same pass, so an index means the same car
    // in CarColors and WindowColors.
    for (const JeepSpec& s : FleetSpecs()) {
        c.CarColors.push_back(s.colour);
        // Smoked glass, a shade lighter on dark cars so the cabin stands out.
        const float dark = s.colour.r + s.colour.g + s.colour.b < 1.0f ? 0.08f : 0.0f;
        // A body of (0.2, 0.2, 0.2) sums to 0.6, below 1, so its glass becomes (0.38, 0.48, 0.56).
        c.WindowColors.push_back(Color(0.3f + dark, 0.4f + dark, 0.48f + dark, 1));
    }
    shared->wheels.push_back(std::move(c));
    return shared;
}

// One kind's parts on a car, all hidden but the one its record shows. The parts are
// made for a car 1.9 m wide and stretched to this one's width. Their colours are the
// meshes' own, unless `paint` (the body's material) covers them.
std::vector<Ref<GameObject>> PartList(GameObject& car, const char* kind,
                                      const std::vector<MeshPtr>& meshes, Vec3 at, float width,
                                      int price, MaterialPtr paint = nullptr) {
    std::vector<Ref<GameObject>> list;
    GameObject* holder = car.scene().CreateObject(kind, &car);
    holder->transform().SetLocalPosition(at);
    // Only the width is stretched: a car 2.28 m wide gives an X scale of 1.2, while height and
    // depth stay as modelled.
    holder->transform().SetLocalScale({width / 1.9f, 1, 1});
    // One material serves the whole list, so a change to it shows on each part of this kind.
    if (!paint) paint = Material::Create(ShaderKind::Lit, kind);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        GameObject* slot =
            car.scene().CreateObject(std::string(kind) + "_" + std::to_string(i), holder);
        GameObject* part =
            car.scene().CreateObject(std::string(kind) + "[" + std::to_string(i) + "]", slot);
        auto* r = part->AddComponent<MeshRenderer>();
        r->mesh = meshes[i];
        r->materials = {paint};
        auto* ref = part->AddComponent<BtnReference>();
        ref->index = static_cast<int>(i);
        ref->isUnlocked = i == 0;
        ref->price = price;
        list.emplace_back(part);
    }
    return list;
}

// Texture choices have no mesh of their own: the items carry just an index, a price and a lock
// state, with the first one unlocked as in PartList.
std::vector<Ref<GameObject>> ItemList(GameObject& car, const char* kind, int count, int price) {
    std::vector<Ref<GameObject>> list;
    GameObject* holder = car.scene().CreateObject(std::string(kind) + "Items", &car);
    for (int i = 0; i < count; ++i) {
        GameObject* slot = car.scene().CreateObject("slot", holder);
        GameObject* item =
            car.scene().CreateObject(std::string(kind) + "[" + std::to_string(i) + "]", slot);
        auto* ref = item->AddComponent<BtnReference>();
        ref->index = i;
        ref->isUnlocked = i == 0;
        ref->price = price;
        list.emplace_back(item);
    }
    return list;
}

// A missing object, no renderer or an empty material list all come out as null, so callers can
// pass FindChild's result straight in.
MaterialPtr FirstMaterial(GameObject* o) {
    auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    return r && !r->materials.empty() ? r->materials[0] : nullptr;
}

}  // namespace

KELO_WheelsPtr CarCatalogue() {
    // Built once: the textures are made in code and every car of both scenes shares them.
    static const KELO_WheelsPtr shared = BuildCatalogue();
    return shared;
}

CarCustomValues* FitCustomization(GameObject& car, const JeepSpec& spec) {
    auto* cv = car.AddComponent<CarCustomValues>();
    cv->SH_Wheels = CarCatalogue();
    cv->JasonName = spec.name;
    // These prices are given again as plain numbers to the matching lists below, so a change here
    // must be made there too. Body colour and window have no such list.
    cv->bodyTexturePrice = 1500;
    cv->wheelTexturePrice = 800;
    cv->rimTexturePrice = 800;
    cv->frontbumperPrice = 1000;
    cv->HoodPrice = 1200;
    cv->RearbumperPrice = 1000;
    cv->RoofCagesPrice = 1500;
    cv->LightPrice = 700;
    cv->bodyColorPrice = 200;
    cv->windowPrice = 200;
    if (MaterialPtr m = FirstMaterial(car.FindChild("Body"))) {
        m->SetFloat("_ClearCoat", 1);  // the paint shines under its varnish
        cv->BodyMat = {m};
    }
    if (MaterialPtr m = FirstMaterial(car.FindChild("Cabin"))) cv->windowMat = {m};
    // One material and one mesh are shared by the rims, so a change to rimMat shows on them all.
    const MaterialPtr rim = Material::Create(ShaderKind::Lit, "Rim");
    cv->rimMat = {rim};
    const MeshPtr rimDisc = RimDisc(spec.wheelRadius * 0.6f);
    for (const char* w : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        GameObject* tyre = car.FindChild(std::string(w) + "/Tyre");
        if (MaterialPtr m = FirstMaterial(tyre)) cv->wheelMat = {m};
        if (GameObject* wheel = car.FindChild(w)) {
            GameObject* disc = car.scene().CreateObject("Rim", wheel);
            const float side = wheel->transform().localPosition().x < 0 ? -1.0f : 1.0f;
            // Pushes the disc just past the tyre's outer face, away from the car's middle: a wheel
            // width of 0.3 gives 0.16, negative for wheels at negative x.
            disc->transform().SetLocalPosition({side * (spec.wheelWidth * 0.5f + 0.01f), 0, 0});
            disc->transform().SetLocalRotation(Euler(0, 0, 90));
            auto* r = disc->AddComponent<MeshRenderer>();
            r->mesh = rimDisc;
            r->materials = {rim};
        }
    }
    const Vec3 s = spec.bodySize;
    const PartMeshes& parts = ShopPartMeshes();
    const CarMounts at = MountPoints(spec);
    cv->Front_Bumpers = PartList(car, "Front_Bumpers", parts.front, at.frontBumper, s.x, 1000);
    // The hood wears the body's own material and so follows its paint; if no body material was
    // found, PartList gets null and makes a separate one.
    cv->Front_Hood = PartList(car, "Front_Hood", parts.hood, at.hood, s.x, 1200,
                              cv->BodyMat.empty() ? nullptr : cv->BodyMat[0]);
    cv->Rear_Bumpers = PartList(car, "Rear_Bumpers", parts.rear, at.rearBumper, s.x, 1000);
    cv->Roof_Cages = PartList(car, "Roof_Cages", parts.cage, at.roofCage, s.x, 1500);
    cv->Roof_Light = PartList(car, "Roof_Light", parts.light, at.roofLight, s.x, 700);
    cv->Body_Texture = ItemList(car, "Body_Texture", 10, 1500);
    cv->Wheel_Texture = ItemList(car, "Wheel_Texture", 12, 800);
    cv->Rim_Texture = ItemList(car, "Rim_Texture", 12, 800);
    return cv;
}

std::vector<Template> CustomizedGameplayCars(const GroundDetectionPresetPtr& groundPreset) {
    std::vector<Template> out;
    for (const JeepSpec& spec : FleetSpecs(groundPreset)) {
        Template jeep = MakeJeepTemplate(spec);
        // The lambda keeps its own copies of spec and the build function, since it has to outlive
        // this loop. build must run first, because FitCustomization looks for the children it
        // creates.
        out.push_back(Template{jeep.name, [spec, build = jeep.build](GameObject& root) {
                                   build(root);
                                   FitCustomization(root, spec);
                               }});
    }
    return out;
}

}  // namespace rb
