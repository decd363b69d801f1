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
    // For renderers that keep the mesh they were given and mostly stay where they were
    // put (pickups): views find them by place, so those out of sight cost next to
    // nothing (renderer_grid.h). Moving one is fine; editing or swapping its mesh while
    // it is active is not seen until it next turns active.
    bool standsStill() const { return standsStill_; }
    void SetStandsStill(bool value);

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
    void Join();
    void Leave();

    std::vector<bool> owned_;
    bool standsStill_ = false;
    bool joined_ = false;        // in the live list or the renderer grid
    bool filedByPlace_ = false;  // in the renderer grid  // per slot:
                                 // already this renderer's own copy
};

}  // namespace rb
