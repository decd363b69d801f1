/*
 * Gathers many small shapes into shared vertex arrays and turns them into one object with a
 * renderer and a mesh collider. Drawing and collision are kept as two separate triangle lists: Add
 * fills the first and, when switched on, the second; AddTriangles fills both, and AddCollisionBox
 * only the second. Build copies the gathered data into a child object, so whatever should appear
 * has to be added before it.
 */
#include "content/gameplay/prop_batch.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

// At least one sub-mesh exists even for a count of 0 or less, so the default sub-mesh 0 is valid.
PropBatch::PropBatch(int materialCount) : subMeshes_(std::max(materialCount, 1)) {}

void PropBatch::Add(const Mesh& shape, const Vec3& position, const Quat& rotation,
                    const Vec3& scale, const Color& tint, int subMesh) {
    // An unknown sub-mesh drops the whole shape, its collision included.
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes_.size())) return;
    // The shape's indices count from 0, so they are shifted by the vertices already held: after
    // 100 vertices, its index 2 becomes 102. Has to be taken before the loop appends.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    const auto& v = shape.vertices();
    const auto& n = shape.normals();
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Scale first, then rotation, then position, so the scale acts along the shape's own axes.
        positions_.push_back(position + rotation * (v[i] * scale));
        // Normals take the inverse scale, so squashed shapes still light right.
        const Vec3 local = i < n.size() ? n[i] / scale : axis::Up;
        normals_.push_back(glm::normalize(rotation * local));
        colors_.push_back(tint);
    }
    auto& out = subMeshes_[subMesh];
    for (int s = 0; s < shape.subMeshCount(); ++s)
        for (std::uint32_t index : shape.triangles(s)) out.push_back(base + index);
    // Uses the positions already transformed above, so the collision matches what is drawn.
    // Triangles of all the shape's sub-meshes count.
    if (collideWithShapes_)
        for (int s = 0; s < shape.subMeshCount(); ++s) {
            const auto& t = shape.triangles(s);
            for (std::size_t k = 0; k + 2 < t.size(); k += 3)
                AddCollisionTriangle(positions_[base + t[k]], positions_[base + t[k + 1]],
                                     positions_[base + t[k + 2]]);
        }
}

void PropBatch::AddTriangles(const std::vector<Vec3>& corners, const Color& tint, int subMesh) {
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes_.size())) return;
    // Corners are read in threes; one or two left over at the end are ignored.
    for (std::size_t k = 0; k + 2 < corners.size(); k += 3) {
        const Vec3 &a = corners[k], &b = corners[k + 1], &c = corners[k + 2];
        const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const auto base = static_cast<std::uint32_t>(positions_.size());
        // Each triangle gets its own three vertices with one shared normal, which gives flat faces
        // with hard edges.
        for (const Vec3& p : {a, b, c}) {
            positions_.push_back(p);
            normals_.push_back(normal);
            colors_.push_back(tint);
        }
        subMeshes_[subMesh].insert(subMeshes_[subMesh].end(), {base, base + 1, base + 2});
        AddCollisionTriangle(a, b, c);
    }
}

void PropBatch::AddCollisionTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Collision indices count within collisionVertices_, which is numbered independently of the
    // drawn vertices.
    const int base = static_cast<int>(collisionVertices_.size());
    collisionVertices_.insert(collisionVertices_.end(), {a, b, c});
    collisionIndices_.insert(collisionIndices_.end(), {base, base + 1, base + 2});
}

void PropBatch::AddCollisionBox(const Vec3& centre, const Quat& rotation, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    const int base = static_cast<int>(collisionVertices_.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side, and kFaces relies on this numbering:
        // corner 3 is +x, +y, -z.
        const Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        collisionVertices_.push_back(centre + rotation * corner);
    }
    // Rays and contacts hit mesh triangles from both sides, so winding does not matter.
    static constexpr int kFaces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5},
                                          {0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6},
                                          {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto& f : kFaces)
        for (int k : f) collisionIndices_.push_back(base + k);
}

std::size_t PropBatch::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size() / 3;
    return n;
}

GameObject* PropBatch::Build(GameObject& parent, std::string name,
                             std::vector<MaterialPtr> materials, std::string tag) const {
    // `name` is copied here because it is moved into the mesh further down.
    GameObject* go = parent.scene().CreateObject(name, &parent);
    go->tag = std::move(tag);
    // A batch with nothing but collision boxes gets no renderer, and an empty one yields a bare
    // object.
    if (!positions_.empty()) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::move(name);
        mesh->SetVertices(positions_);
        mesh->SetNormals(normals_);
        mesh->SetColors(colors_);
        mesh->SetSubMeshCount(static_cast<int>(subMeshes_.size()));
        // Sub-mesh s is drawn with materials[s], so the caller lists the materials in the order of
        // the sub-mesh numbers it used in Add.
        for (std::size_t s = 0; s < subMeshes_.size(); ++s)
            mesh->SetTriangles(subMeshes_[s], static_cast<int>(s));
        mesh->dropAfterUpload = true;  // only drawn: its collision has its own copy
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->materials = std::move(materials);
    }
    if (!collisionIndices_.empty())
        go->AddComponent<MeshCollider>(collisionVertices_, collisionIndices_);
    return go;
}

MaterialPtr MakePropMaterial(const std::string& name, const Color& color) {
    MaterialPtr m = Material::Create(ShaderKind::Lit, name);
    m->color = color;
    return m;
}

}  // namespace rb
