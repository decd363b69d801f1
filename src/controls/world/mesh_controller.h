#pragma once
// A deformable patch: the pointer raises the vertices near the point it is over
// (primary button) or lowers them (secondary button), and the collider follows. The
// point is taken in the mesh's own coordinates, as its vertices are, so a patch works
// wherever it lies in the world, not only at the world's origin.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace rb {

class Mesh;

class Mesh_Controller final : public Behaviour {
    RB_CLASS_DECL(Mesh_Controller)
  public:
    float radius = 2;  // compared with the squared distance, as tuned
    float deformationStength = 2;

    // UI wiring; both run the same edit, the held button chooses the direction.
    void UP();
    void Down();

    const std::vector<Vec3>& vertices() const { return modifiedVerts; }

  protected:
    void OnFirstFrame() override;

  private:
    void Edit();
    void ReculateMesh();

    std::shared_ptr<Mesh> mesh;
    Ref<GameObject> meshObject;  // whose transform the vertices are in
    std::vector<Vec3> verticies;
    std::vector<Vec3> modifiedVerts;
};

}  // namespace rb
