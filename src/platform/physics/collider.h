#pragma once
// Colliders: the shapes objects collide with. A collider joins the physics world of
// its engine when it is activated (active in the hierarchy and enabled) and leaves it
// when deactivated, disabled or destroyed; a collider out of the world collides with
// nothing, raises no trigger events and is not hit by queries.
//
// A collider belongs to the nearest Rigidbody on its own object or an ancestor
// (active and enabled). Solid colliders of a body form one compound shape; colliders
// on child objects keep their pose relative to the body (changes of that relative
// pose are picked up each step). A collider without a body is static: it follows its
// object's transform, checked at the start of each physics step (and by
// PhysicsWorld::SyncTransforms) and only updated when the transform changed.
//
// Shape sizes are in the object's local units: the object's lossy scale (absolute
// value) scales them. A trigger collider (isTrigger) does not collide; it reports
// overlaps as trigger events (see physics_world.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace rb {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
    RB_CLASS(Collider)
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    // Surface values, used for contacts with static colliders; a body uses those of
    // its first solid collider. Defaults: friction 0.6, bounciness 0.
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);

    // The body this collider belongs to, or null when it is static or out of the world.
    Rigidbody* attachedRigidbody() const { return attachedRb_; }
    // True while the collider takes part in a world (placed or about to be placed).
    bool inWorld() const { return world_ != nullptr; }
    // Creation order; events and query results are ordered by it.
    std::uint64_t id() const { return id_; }
    // The Bullet object of a static or trigger collider (null for a body's solid
    // collider, which is a child of the body's compound shape, and when not placed).
    btCollisionObject* bulletObject() const { return object_.get(); }

  protected:
    Collider();
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    // Builds the Bullet shape at the given absolute scale; null when the collider has
    // no usable shape (a mesh without triangles).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) = 0;
    // Where the shape's origin sits in the object's local space (unscaled units).
    virtual Vec3 ShapeCenter() const { return Vec3(0); }
    // True for shapes whose contacts get Bullet's internal-edge correction (so bodies
    // rolling or sliding over them don't bump on the edges between triangles).
    virtual bool SmoothEdges() const { return false; }
    // Subclasses call this when a value that changes the shape was set.
    void ShapeChanged();
    // For subclass destructors whose members Bullet reads: leave the world first.
    void LeaveWorldQuietly();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct physics_detail::Access;

    enum class Placement { None, Static, Trigger, BodyChild };

    struct PoseLevel {
        const void* transform;
        Vec3 position, scale;
        Quat rotation;
    };

    PhysicsWorld* world_ = nullptr;
    Rigidbody* attachedRb_ = nullptr;
    Placement placement_ = Placement::None;
    bool pending_ = false;    // registered, waiting to be placed
    bool shapeDirty_ = true;  // the shape must be rebuilt before placing
    std::size_t registryIndex_ = SIZE_MAX;
    std::size_t staticIndex_ = SIZE_MAX;   // index in the world's static list
    std::size_t triggerIndex_ = SIZE_MAX;  // index in the world's trigger list
    std::uint64_t id_;
    int layer_ = 0;
    Vec3 builtScale_{0, 0, 0};
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static body or ghost
    // Pose relative to the attached body's object (for children of a body).
    Vec3 relPosition_{0, 0, 0};
    Quat relRotation_{1, 0, 0, 0};
    std::vector<PoseLevel> watch_;  // local poses up the chain, to see changes cheaply
    // The object's change stamp when watch_ was last seen to hold: while it has not moved,
    // a standing collider is passed over without walking its chain.
    std::uint64_t watchStamp_ = UINT64_MAX;

    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

// A box of `size` (full extents) around `center`, in the object's local space.
class BoxCollider final : public Collider {
    RB_CLASS(BoxCollider)
  public:
    explicit BoxCollider(const Vec3& size = Vec3(1), const Vec3& center = Vec3(0))
        : size_(size), center_(center) {}
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
    Vec3 ShapeCenter() const override { return center_; }

  private:
    Vec3 size_;
    Vec3 center_;
};

// A sphere; its radius is scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
    RB_CLASS(SphereCollider)
  public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0))
        : radius_(radius), center_(center) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
    Vec3 ShapeCenter() const override { return center_; }

  private:
    float radius_;
    Vec3 center_;
};

// A triangle mesh (vertices in the object's local space, three indices a triangle).
// Meant for static geometry: on a moving body it collides with convex shapes only
// (never with another mesh or a terrain), as Bullet's concave shapes do. Rays hit
// both faces of a triangle.
class MeshCollider final : public Collider {
    RB_CLASS(MeshCollider)
  public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices);
    ~MeshCollider() override;
    // Indices outside the vertex list or a count not a multiple of 3 are refused with
    // a logged error (the collider then has no shape).
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    std::vector<float> scaled_;  // the vertex data Bullet reads (scaled), kept alive
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
};

// A height field: columns × rows height samples, row-major, heights[z * columns + x].
// Sample (x, z) is the local point origin + (x * cellSize.x, height, z * cellSize.y).
// Static geometry, like MeshCollider. (Bullet puts a height field's origin at the
// centre of its bounding box; this class places it so the samples land where said.)
class TerrainCollider final : public Collider {
    RB_CLASS(TerrainCollider)
  public:
    TerrainCollider();
    ~TerrainCollider() override;
    TerrainCollider(int columns, int rows, std::vector<float> heights, const Vec2& cellSize,
                    const Vec3& origin = Vec3(0));
    // Fewer than 2 × 2 samples or a height count other than columns × rows is refused
    // with a logged error (the collider then has no shape).
    void SetHeights(int columns, int rows, std::vector<float> heights, const Vec2& cellSize,
                    const Vec3& origin = Vec3(0));
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::vector<float>& heights() const { return heights_; }
    const Vec2& cellSize() const { return cellSize_; }
    const Vec3& origin() const { return origin_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
    Vec3 ShapeCenter() const override;
    bool SmoothEdges() const override { return true; }

  private:
    std::shared_ptr<btTriangleInfoMap> edges_;  // read by Bullet through the shape
    int columns_ = 0, rows_ = 0;
    std::vector<float> heights_;
    Vec2 cellSize_{1, 1};
    Vec3 origin_{0, 0, 0};
    float minHeight_ = 0, maxHeight_ = 0;
};

}  // namespace rb
