#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/live_list.h"

namespace rb {

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
    if (!owned_.empty()) owned_[0] = false;
}

Material* MeshRenderer::material(int index) {
    if (index < 0 || index >= static_cast<int>(materials.size()) || !materials[index])
        return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (owned_.size() < materials.size()) owned_.resize(materials.size(), false);
    if (!owned_[i]) {
        materials[i] = materials[i]->Clone();
        owned_[i] = true;
    }
    return materials[i].get();
}

const MaterialPtr& MeshRenderer::MaterialFor(int subMesh) const {
    static const MaterialPtr kNone;
    if (materials.empty()) return kNone;
    const auto i =
        static_cast<std::size_t>(std::clamp(subMesh, 0, static_cast<int>(materials.size()) - 1));
    return materials[i];
}

Bounds MeshRenderer::worldBounds() const {
    const Mat4 m = gameObject().transform().localToWorld();
    if (!mesh) return {Vec3(m[3]), Vec3(0)};
    return mesh->bounds().Transformed(m);
}

MeshRenderer::~MeshRenderer() {
    LiveList<MeshRenderer>::Remove(this);
}

void MeshRenderer::OnActivate() {
    LiveList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDeactivate() {
    LiveList<MeshRenderer>::Remove(this);
}

}  // namespace rb
