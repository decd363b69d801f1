// The first-person view from every car of the fleet, as the gameplay scene builds it:
// the camera sits at the driver's eyes inside the car, and what the car itself puts in
// front of them (the faces the camera draws) leaves the road ahead open. Rays from the
// eyes through a grid over the view stand for the pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/cars/car_body.h"
#include "content/cars/jeep_template.h"
#include "controls/camera/camera_controller.h"
#include "gameplay/spawn/car_spown.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "support/game_fixture.h"

namespace rb {
namespace {

// The faces of `car` that a camera with `mask` draws, in world space, with the way
// each faces (from the mesh's normals).
struct Face {
    Vec3 a, e1, e2, normal;
};
std::vector<Face> DrawnFaces(const GameObject& car, std::uint32_t mask) {
    std::vector<Face> out;
    for (const MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>()) {
        const int layer = r->gameObject().layer;
        if (!r->isActiveAndEnabled() || !r->mesh || (mask & (1u << layer)) == 0) continue;
        const Mat4 m = r->gameObject().transform().localToWorld();
        const auto& v = r->mesh->vertices();
        const auto& n = r->mesh->normals();
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            const auto& t = r->mesh->triangles(s);
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                const Vec3 a = Vec3(m * Vec4(v[t[i]], 1)), b = Vec3(m * Vec4(v[t[i + 1]], 1)),
                           c = Vec3(m * Vec4(v[t[i + 2]], 1));
                const Vec3 normal =
                    n.empty() ? Vec3(0) : glm::mat3(m) * (n[t[i]] + n[t[i + 1]] + n[t[i + 2]]);
                out.push_back({a, b - a, c - a, normal});
            }
        }
    }
    return out;
}

// Whether a ray from `eye` along `dir` meets a face that faces back along it (the
// others are culled) beyond the near plane.
bool Meets(const std::vector<Face>& faces, Vec3 eye, Vec3 dir, float nearPlane) {
    for (const Face& f : faces) {
        if (glm::dot(f.normal, dir) >= 0) continue;
        // Moller-Trumbore.
        const Vec3 p = glm::cross(dir, f.e2);
        const float det = glm::dot(f.e1, p);
        if (std::abs(det) < 1e-9f) continue;
        const Vec3 o = eye - f.a;
        const float u = glm::dot(o, p) / det;
        if (u < 0 || u > 1) continue;
        const Vec3 q = glm::cross(o, f.e1);
        const float w = glm::dot(dir, q) / det;
        if (w < 0 || u + w > 1) continue;
        if (glm::dot(f.e2, q) / det >= nearPlane) return true;
    }
    return false;
}

struct Coverage {
    float whole = 0;     // share of the view the car covers
    int centreHits = 0;  // rays through the middle of the windscreen that meet the car
};

// The view of a 60-degree, 16:9 camera at `eye` facing the car's way, in a 32 x 18 grid.
Coverage ViewFrom(const GameObject& car, const Transform& eye, std::uint32_t mask,
                  float nearPlane) {
    const std::vector<Face> faces = DrawnFaces(car, mask);
    const float tanY = std::tan(30.0f * kDeg2Rad), tanX = tanY * 16.0f / 9.0f;
    const int nx = 32, ny = 18;
    int hits = 0;
    Coverage out;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float u = (i + 0.5f) / nx * 2 - 1, v = (j + 0.5f) / ny * 2 - 1;
            const Vec3 dir =
                glm::normalize(car.transform().rotation() * Vec3(u * tanX, v * tanY, 1));
            const bool hit = Meets(faces, eye.position(), dir, nearPlane);
            hits += hit;
            if (hit && std::abs(u) <= 0.4f && v >= -0.1f && v <= 0.5f) ++out.centreHits;
        }
    out.whole = static_cast<float>(hits) / (nx * ny);
    return out;
}

class FirstPersonViewTest : public test::GameFixture {};

TEST_F(FirstPersonViewTest, EveryCarsDriverSeesTheRoadAheadFromInsideTheCabin) {
    EnterGameplay(0);
    Do("click USE_Winch");
    Do("call CameraController.SwitchCamera");  // follow: free
    Do("call CameraController.SwitchCamera");  // free: first person
    Do("frames 30");
    const CameraController* controller = CameraController::Instance.get();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->cameraMode, CameraController::CameraMode::FirstPerson);
    const Camera& lens = *controller->gameObject().GetComponent<Camera>();
    VehicleController* jeep = VehicleManager::ActiveVehicle();
    ASSERT_NE(jeep, nullptr);
    const GameObject* eyes = jeep->gameObject().FindChild(CameraController::kFirstPersonPointName);
    ASSERT_NE(eyes, nullptr);
    EXPECT_LT(glm::length(controller->transform().position() - eyes->transform().position()), 1e-3f)
        << "the camera sits at the driver's eyes";
    const std::uint32_t mask = lens.cullingMask;
    EXPECT_EQ(mask & LayerBit(kCarGlassLayer), 0u) << "the glass is looked through";

    // Every car of the fleet as the scene builds it, far from the terrain's props.
    Car_Spown* spawner = session->engine().activeScene()->FindComponents<Car_Spown>().front();
    const std::vector<JeepSpec> fleet = FleetSpecs();
    ASSERT_EQ(spawner->Cars.size(), fleet.size());
    for (std::size_t k = 0; k < fleet.size(); ++k) {
        SCOPED_TRACE(fleet[k].name);
        GameObject* car =
            session->engine().Instantiate(spawner->Cars[k], {0, 300, 0}, Euler(0, 40, 0));
        Do("frames 1");  // the car puts on its saved look: no shop part it has not got
        car->transform().SetPositionAndRotation({0, 300, 0}, Euler(0, 40, 0));
        const GameObject* eye = car->FindChild(CameraController::kFirstPersonPointName);
        ASSERT_NE(eye, nullptr);
        // Inside the car: within its box across and along, under its top.
        const Vec3 local = car->transform().InverseTransformPoint(eye->transform().position());
        const Vec3 box = fleet[k].bodySize * 0.5f;
        EXPECT_LT(std::abs(local.x), box.x);
        EXPECT_LT(std::abs(local.z), box.z);
        EXPECT_GT(local.y, 0.0f);
        EXPECT_LT(local.y, BuildCarShapes(fleet[k]).top);
        const Coverage view = ViewFrom(*car, eye->transform(), mask, lens.nearClipPlane);
        EXPECT_EQ(view.centreHits, 0) << "the car stands in front of the windscreen's middle";
        EXPECT_LT(view.whole, 0.6f) << "the car covers most of the view";
        session->engine().Destroy(car);
    }
}

}  // namespace
}  // namespace rb
