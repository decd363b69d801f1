#pragma once
// Car templates: a drivable jeep built from a few designer values (its body style
// among them), so the garage's cars differ only in what they pass here.

#include <string>
#include <vector>

#include "content/cars/car_style.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/vehicle/surface.h"

namespace rb {

struct JeepSpec {
    std::string name = "Jeep";
    Vec3 bodySize{1.9f, 0.9f, 4.2f};  // chassis box, metres
    float mass = 1500;                // kg
    float power = 1;                  // times the stock engine's torque
    float wheelRadius = 0.42f;
    float wheelWidth = 0.32f;
    Color colour{0.75f, 0.2f, 0.12f, 1};
    BodyStyle style = BodyStyle::Roadster;
    // Roof (and, on open cars, the frame) in a colour of its own rather than the paint;
    // alpha 0 keeps the roof painted.
    Color roofColour{0, 0, 0, 0};
    int driveMode = 0;  // the differential the template starts on (0 rear drive)
    // The ground preset the car drives with (shared with the scene); null: the default.
    GroundDetectionPresetPtr groundPreset;
};

// Layer of a car's glass: the driver looks out through it, so the first-person view
// leaves this layer out. Nothing on it collides.
inline constexpr int kCarGlassLayer = 9;

// Root (tag "Vehicle"): VehicleController, JeepSetUp, Rigidbody and the chassis
// collider; children "Body" (every painted panel, one material), "Cabin" (the glass,
// the window material, on kCarGlassLayer), "Trim" (grille, lamps, flares, frame, in
// vertex colours), "FirstPersonPoint" (the driver's eyes, facing forward), "Arrow",
// "Touch_Cam" and four wheels.
Template MakeJeepTemplate(const JeepSpec& spec = {});

// Where the garage's bumpers, hoods, roof cages and roof lights sit on this car.
CarMounts MountPoints(const JeepSpec& spec);

// The garage's seventeen cars, in garage order: body style, size, weight, power,
// wheels and paint differ from car to car, and no two neighbours share a style.
std::vector<JeepSpec> FleetSpecs(const GroundDetectionPresetPtr& groundPreset = nullptr);

}  // namespace rb
