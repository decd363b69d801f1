#pragma once
// The look of a car of the fleet, made in code from its designer values: the painted panels, the
// glass and the trim (grille, lamps, wheel-arch flares, frame tubes, seats) as three
// merged meshes, so a car draws its body in three calls whatever its style.

#include "content/cars/car_style.h"
#include "content/cars/jeep_template.h"
#include "platform/render/mesh.h"

namespace rb {

struct CarShapes {
    MeshPtr paint;  // drawn with the body's paint; vertex colours white
    MeshPtr glass;  // drawn with the window tint
    MeshPtr trim;   // drawn with a white material: its vertex colours are the trims'
    CarMounts mounts;
    float top = 0;  // the highest point of the car above its root
    // The driver's eyes: on the left seat, under the roof, behind the windscreen,
    // above the bonnet, so a view from there looks out ahead over the car's nose.
    Vec3 driverEye{0};
};

CarShapes BuildCarShapes(const JeepSpec& spec);

}  // namespace rb
