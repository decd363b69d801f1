/*
 * Creates a child object under a parent, places and scales it locally and gives it a renderer; the
 * colour version makes a material and hands over to the other.
 */
#include "content/art/mesh_part.h"

#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

GameObject* MeshPart(GameObject& parent, const char* name, const MeshPtr& mesh,
                     const MaterialPtr& material, const Vec3& at, const Vec3& scale) {
    GameObject* o = parent.scene().CreateObject(name, &parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = {material};
    return o;
}

// Each call makes another material, so many parts in one colour are better served by the shared
// version.
GameObject* MeshPart(GameObject& parent, const char* name, const MeshPtr& mesh, const Color& colour,
                     const Vec3& at) {
    auto m = Material::Create(ShaderKind::Lit, name);
    m->color = colour;
    return MeshPart(parent, name, mesh, m, at);
}

}  // namespace rb
