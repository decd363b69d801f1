/*
 * Turns collider settings into Bullet shapes and tells the physics world when to take in, rebuild
 * or drop them. Activation registers a collider, while deactivation and destruction unregister it;
 * setters that alter the shape mark it dirty and ask the world to reshape it. Each concrete
 * collider supplies BuildShape for a given scale. Mesh and terrain shapes point into arrays owned
 * by their collider, so those two leave the world in their own destructors, before the arrays go.
 */
#include "platform/physics/collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_edges.h"

namespace rb {

using namespace physics_detail;

namespace {
// One counter serves every world, so ids are unique across engines and rise in order of creation.
std::uint64_t g_nextColliderId = 1;
}

// --- Collider --------------------------------------------------------------------------

Collider::Collider() : id_(g_nextColliderId++) {}

// Subclass members are already gone by now, so a subclass whose data Bullet reads must call
// LeaveWorldQuietly in its own destructor.
Collider::~Collider() {
    if (world_) world_->Unregister(*this, true);
}

// An engine without a physics world leaves the collider unregistered, with world_ null.
void Collider::OnActivate() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject().scene().engine())) w->Register(*this);
}

void Collider::OnDeactivate() {
    if (world_) world_->Unregister(*this, false);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(*this, false);
}

void Collider::LeaveWorldQuietly() {
    if (world_) world_->Unregister(*this, true);
}

// Out of a world the flag alone is enough, since the shape is rebuilt before the collider is next
// placed.
void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->Reshape(*this);
}

// The shape itself stays the same, so shapeDirty_ is not set; only the way the collider is placed
// changes.
void Collider::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_) world_->Reshape(*this);
}

void Collider::SetFriction(float value) {
    friction_ = std::max(0.0f, value);
    // A body's solid collider has no Bullet object of its own, so the body is flagged to take up
    // the new value. A static collider's object is updated at once.
    if (attachedRb_)
        attachedRb_->massDirty_ = true;
    else if (object_)
        object_->setFriction(friction_);
}

void Collider::SetBounciness(float value) {
    // A restitution above 1 would add energy at each bounce.
    bounciness_ = std::clamp(value, 0.0f, 1.0f);
    if (attachedRb_)
        attachedRb_->massDirty_ = true;
    else if (object_)
        object_->setRestitution(bounciness_);
}

// --- BoxCollider -------------------------------------------------------------------------

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) {
    // Bullet wants half extents. Size (2, 1, 0) at scale (1, 2, 1) gives (1, 1, 0.0001): the floor
    // keeps a flat box from having no thickness, and Abs accepts negative sizes.
    const Vec3 half = glm::max(Abs(size_) * scale * 0.5f, Vec3(1e-4f));
    return std::make_unique<btBoxShape>(ToBt(half));
}

// --- SphereCollider ---------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) {
    // A sphere cannot stretch into an ellipsoid, so the largest axis wins: radius 0.5 at scale (1,
    // 3, 2) becomes 1.5.
    const float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, 1e-4f));
}

// --- MeshCollider -----------------------------------------------------------------------

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices) {
    SetMesh(std::move(vertices), std::move(indices));
}

MeshCollider::~MeshCollider() {
    // Leave the world while the mesh data Bullet reads still exists.
    LeaveWorldQuietly();
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    // Empty lists pass this check, so a mesh can be cleared without an error being logged.
    bool ok = indices.size() % 3 == 0;
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) ok = false;
    if (!ok) {
        Log::Error(Cat("MeshCollider: ", indices.size(), " indices for ", vertices.size(),
                       " vertices are not a triangle list"));
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) {
    if (indices_.empty()) return nullptr;
    scaled_.clear();
    scaled_.reserve(vertices_.size() * 3);
    for (const Vec3& v : vertices_) {
        // The scale goes into a separate copy, leaving vertices_ in local units for a rebuild at
        // another scale. Plain floats also give Bullet a fixed stride of three.
        const Vec3 s = v * scale;
        scaled_.insert(scaled_.end(), {s.x, s.y, s.z});
    }
    // Bullet keeps these pointers instead of copying, so indices_, scaled_ and meshData_ must
    // outlive the shape.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), scaled_.data(), static_cast<int>(3 * sizeof(float)));
    // The flags ask for compressed bounds in the triangle tree and for the tree to be built now.
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true, true);
}

// --- TerrainCollider ---------------------------------------------------------------------

TerrainCollider::TerrainCollider() = default;

// The shape reads heights_ and edges_, so it has to leave the world before they are destroyed.
TerrainCollider::~TerrainCollider() {
    LeaveWorldQuietly();
}

TerrainCollider::TerrainCollider(int columns, int rows, std::vector<float> heights,
                                 const Vec2& cellSize, const Vec3& origin) {
    SetHeights(columns, rows, std::move(heights), cellSize, origin);
}

void TerrainCollider::SetHeights(int columns, int rows, std::vector<float> heights,
                                 const Vec2& cellSize, const Vec3& origin) {
    // The counts are widened before multiplying so that a large grid cannot overflow int, and the
    // negated comparisons also refuse a NaN cell size.
    if (columns < 2 || rows < 2 ||
        heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) ||
        !(cellSize.x > 0) || !(cellSize.y > 0)) {
        Log::Error(Cat("TerrainCollider: ", heights.size(), " heights do not fill ", columns, " x ",
                       rows, " samples (at least 2 x 2, cells larger than 0)"));
        columns = rows = 0;
        heights.clear();
    }
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
    cellSize_ = cellSize;
    origin_ = origin;
    minHeight_ = maxHeight_ = 0;
    if (!heights_.empty()) {
        const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
        minHeight_ = *lo;
        maxHeight_ = *hi;
    }
    ShapeChanged();
}

// For 5 x 3 samples in 2 x 2 cells, heights from 0 to 10 and origin 0, the centre is (4, 5, 2).
Vec3 TerrainCollider::ShapeCenter() const {
    // Bullet centres the height field on its bounding box.
    return origin_ + Vec3((columns_ - 1) * cellSize_.x * 0.5f, (minHeight_ + maxHeight_) * 0.5f,
                          (rows_ - 1) * cellSize_.y * 0.5f);
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vec3& scale) {
    if (heights_.empty()) return nullptr;
    // The 1 makes y the up axis. The heights are read in place, not copied.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, heights_.data(),
                                                             minHeight_, maxHeight_, 1, false);
    // Bullet spaces samples one unit apart, so the cell size joins the scale on x and z: cells of
    // 2 at scale 3 give 6. Heights take the object's scale alone.
    const Vec3 scaling(cellSize_.x * scale.x, scale.y, cellSize_.y * scale.z);
    shape->setLocalScaling(btVector3(scaling.x, scaling.y, scaling.z));
    // Groups the samples into chunks with known height ranges, so ray casts can skip those they
    // pass over.
    shape->buildAccelerator();
    // The edge data is made for this scaling, so it is fetched anew with each shape.
    edges_ = TerrainEdges::For(*shape, columns_, rows_, heights_, scaling);
    return shape;
}

}  // namespace rb
