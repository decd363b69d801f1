#pragma once
// Building models in code: a child object that draws one mesh with one material.

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rb {

// A part drawn with a shared material (meshes and materials made once and reused).
GameObject* MeshPart(GameObject& parent, const char* name, const MeshPtr& mesh,
                     const MaterialPtr& material, const Vec3& at,
                     const Vec3& scale = Vec3(1, 1, 1));
// A part with a lit material of its own in `colour`.
GameObject* MeshPart(GameObject& parent, const char* name, const MeshPtr& mesh, const Color& colour,
                     const Vec3& at);

}  // namespace rb
