#pragma once
// A deformable patch: the pointer raises the vertices near the point it is over
// (primary button) or lowers them (secondary button), and the collider follows.

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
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
    std::vector<Vec3> verticies;
    std::vector<Vec3> modifiedVerts;
};

}  // namespace rb
