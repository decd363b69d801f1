#pragma once
// Draws a mesh with materials: sub-mesh i with materials[i] (the last material serves
// the sub-meshes beyond the list). Drawn while active and enabled.
//
//   auto* r = object->AddComponent<MeshRenderer>();
//   r->mesh = primitives::Cube();
//   r->materials = {Material::Create(ShaderKind::Lit)};
//   r->material()->SetColor("_Color", Color::Red());   // this renderer only

#include <vector>

#include "platform/core/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rb {

class MeshRenderer : public Component {
    RB_CLASS(MeshRenderer)
  public:
    ~MeshRenderer() override;

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;  // shared with every renderer that holds them
    bool castShadows = true;
    bool receiveShadows = true;

    MaterialPtr sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    // The material of slot `index` made this renderer's own: the first call swaps the
    // shared one for a copy, so changes here leave other renderers alone. Null when the
    // slot is empty.
    Material* material(int index = 0);
    // The material sub-mesh `subMesh` draws with, or null.
    const MaterialPtr& MaterialFor(int subMesh) const;

    // The mesh's box in world space (empty box at the object without a mesh).
    Bounds worldBounds() const;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    std::vector<bool> owned_;  // per slot: already this renderer's own copy
};

}  // namespace rb
