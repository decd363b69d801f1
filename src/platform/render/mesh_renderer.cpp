/*
 * Keeps a renderer where views can find it and hands out its materials. Activation files it in the
 * renderer grid if it stands still, else in the live list; deactivation or destruction takes it
 * out again. Material slots stay shared until material() clones one, which owned_ records by slot.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/live_list.h"
#include "platform/render/renderer_grid.h"

namespace rb {

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
    // The new material counts as shared, so the next material() call clones it instead of editing
    // it in place.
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
    // With two materials, sub-mesh 5 draws with slot 1.
    const auto i =
        static_cast<std::size_t>(std::clamp(subMesh, 0, static_cast<int>(materials.size()) - 1));
    return materials[i];
}

Bounds MeshRenderer::worldBounds() const {
    const Mat4& m = gameObject().transform().localToWorld();
    if (!mesh) return {Vec3(m[3]), Vec3(0)};
    return mesh->bounds().Transformed(m);
}

MeshRenderer::~MeshRenderer() {
    Leave();
}

void MeshRenderer::SetStandsStill(bool value) {
    if (value == standsStill_) return;
    const bool joined = joined_;
    Leave();
    standsStill_ = value;
    if (joined) Join();
}

void MeshRenderer::OnActivate() {
    Join();
}
void MeshRenderer::OnDeactivate() {
    Leave();
}

void MeshRenderer::Join() {
    if (joined_) return;
    joined_ = true;
    // Leave() goes by this record, so the renderer is taken out of the registry it joined,
    // whatever standsStill_ says by then.
    filedByPlace_ = standsStill_;
    if (filedByPlace_)
        RendererGrid::Add(*this);
    else
        LiveList<MeshRenderer>::Add(this);
}

void MeshRenderer::Leave() {
    if (!joined_) return;
    joined_ = false;
    if (filedByPlace_)
        RendererGrid::Remove(*this);
    else
        LiveList<MeshRenderer>::Remove(this);
}

}  // namespace rb
