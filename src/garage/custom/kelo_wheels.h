#pragma once
// KELO_Wheels: the customization catalogue every car shares (colours and textures the
// shop offers, and each garage car's default paint and tint). It is a data asset, not
// a scene object: the content code builds one and hands every car the same pointer.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace rb {

struct KELO_Wheels {
    struct ChangableWheels {
        std::vector<Template> wheel;                       // not used by any operation
        std::vector<Template> Spoilers;                    // not used by any operation
        std::vector<Color> BodyColors;                     // by BodyColorIndex
        std::vector<std::shared_ptr<Texture>> BodyVinyls;  // by BodyTextureIndex; null: none
        std::vector<Color> CaliperColors;                  // not used by any operation
        std::vector<Color> WindowColors;  // default tint of each garage car, by car index
        std::vector<Color> CarColors;     // default paint of each garage car, by car index
        std::vector<std::shared_ptr<Texture>> Wheeltxt;  // by WheelTextureIndex; null: none
        std::vector<std::shared_ptr<Texture>> Rimtxt;    // by RimTextureIndex; null: none
    };

    // Only element 0 is used: the one catalogue of the game.
    std::vector<ChangableWheels> wheels;
};

using KELO_WheelsPtr = std::shared_ptr<KELO_Wheels>;

}  // namespace rb
