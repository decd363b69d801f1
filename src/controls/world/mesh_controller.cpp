/*
 * Deforms a mesh under the pointer on each call of UP or Down. The first frame copies the vertices
 * of the first mesh found in the object or its children; Edit casts a ray from the main camera,
 * shifts the copied vertices near the hit, and ReculateMesh writes the copy back to the drawn mesh
 * and the collider.
 */
#include "controls/world/mesh_controller.h"

#include "platform/core/bindings.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

RB_CLASS_DEF(Mesh_Controller)
RB_BINDABLE(Mesh_Controller, UP);
RB_BINDABLE(Mesh_Controller, Down);

void Mesh_Controller::OnFirstFrame() {
    const MeshRenderer* r = gameObject().GetComponentInChildren<MeshRenderer>();
    mesh = r ? r->mesh : nullptr;
    // Without a mesh the lists stay empty, and later edits find nothing to move.
    if (!mesh) return;
    meshObject = &r->gameObject();
    verticies = mesh->vertices();
    modifiedVerts = verticies;
}

void Mesh_Controller::UP() {
    Edit();
}
void Mesh_Controller::Down() {
    Edit();
}

void Mesh_Controller::Edit() {
    const Camera* cam = Camera::main();
    RaycastHit hit;
    if (cam) {
        const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
        if (Physics::Raycast(ray.origin, ray.direction, hit, kInfinity, kAllLayers)) {
            // Vertices are in the mesh's own frame; a world point against them would
            // only ever reach a patch lying at the origin.
            const GameObject* frame = meshObject.get();
            const Vec3 p = frame ? frame->transform().InverseTransformPoint(hit.point) : hit.point;
            const float f = deformationStength / (glm::dot(p, p) + 1);
            const bool raise = Input::GetMouseButton(0), lower = Input::GetMouseButton(1);
            for (Vec3& v : modifiedVerts) {
                const Vec3 d = v - p;
                // Squared distance against radius: the default 2 reaches about 1.41 units.
                if (glm::dot(d, d) >= radius) continue;
                // With both buttons held, raising wins; with neither, the vertices stay put.
                if (raise)
                    v += axis::Up * f * 0.5f;
                else if (lower)
                    v -= axis::Up * f * 0.5f;
            }
        }
    }
    ReculateMesh();
}

void Mesh_Controller::ReculateMesh() {
    if (!mesh) return;
    mesh->SetVertices(modifiedVerts);
    if (MeshCollider* c = gameObject().GetComponentInChildren<MeshCollider>()) {
        const std::vector<std::uint32_t>& tris = mesh->triangles();
        c->SetMesh(modifiedVerts, std::vector<int>(tris.begin(), tris.end()));
    }
    // Normals depend on the positions set above, so this comes after SetVertices.
    mesh->RecalculateNormals();
}

}  // namespace rb
