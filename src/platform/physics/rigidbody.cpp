/*
 * A component that keeps its own settings and mirrors them into a Bullet body while one exists, so
 * it can be configured before it joins a world. Activation registers it with the engine's physics
 * world, and deactivation, destruction or the destructor takes it out. Some setters act on Bullet
 * at once, while mass and inertia just raise massDirty_ and MovePosition and MoveRotation wait for
 * the next sync. Forces go through Body(), which flushes the world first, and are dropped for a
 * kinematic body or one outside the Bullet world.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace rb {

using namespace physics_detail;

namespace {
// Ids start at 1 and rise in order of construction.
std::uint64_t g_nextBodyId = 1;
// Bullet takes a mass of zero to mean an immovable body, so masses are kept just above it.
constexpr float kMinMass = 1e-7f;

// Builds a per-axis multiplier, 0 for frozen and 1 for free: freezing x and z gives (0,1,0).
Vec3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
             RigidbodyConstraints z) {
    return Vec3(HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f);
}
Vec3 LinearFactor(RigidbodyConstraints c) {
    return Factors(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                   RigidbodyConstraints::FreezePositionZ);
}
Vec3 AngularFactor(RigidbodyConstraints c) {
    return Factors(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                   RigidbodyConstraints::FreezeRotationZ);
}
}  // namespace

Rigidbody::Rigidbody() : id_(g_nextBodyId++) {}
Rigidbody::Rigidbody(float mass) : Rigidbody() {
    mass_ = std::max(mass, kMinMass);
}

// The world keeps plain pointers to its bodies, so a registered one must leave before its memory
// goes.
Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnActivate() {
    // Without a physics world nothing is registered and the component just keeps its values.
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject().scene().engine())) w->Register(*this);
}

void Rigidbody::OnDeactivate() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

// Flushes before reading body_, since a pending change may affect which body is there. The pointer
// is still owned by this component and should not be kept.
btRigidBody* Rigidbody::Body() const {
    if (world_) world_->Flush();
    return body_.get();
}

btRigidBody* Rigidbody::bulletBody() const {
    return Body();
}

void Rigidbody::ApplyFactors() {
    if (!body_) return;
    const Vec3 lin = LinearFactor(constraints_);
    const Vec3 ang = AngularFactor(constraints_);
    body_->setLinearFactor(ToBt(lin));
    body_->setAngularFactor(ToBt(ang));
    // The factors limit what later forces do but leave existing motion alone, so it is masked
    // here: with x frozen, (3,2,0) becomes (0,2,0).
    body_->setLinearVelocity(body_->getLinearVelocity() * ToBt(lin));
    body_->setAngularVelocity(body_->getAngularVelocity() * ToBt(ang));
}

// The flag governs whether the Bullet world hands its gravity to the body, but changing it leaves
// the gravity already stored. Both must therefore be set together.
void Rigidbody::ApplyGravityFlag() {
    if (!body_ || !world_) return;
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(world_->gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

// --- values ------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    // The Bullet body is not touched here; the flag leaves the new mass to be taken up later.
    massDirty_ = true;
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would add speed instead of removing it, so it is raised to zero.
    drag_ = std::max(0.0f, drag);
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    ApplyGravityFlag();
    // A sleeping body would hang in place until something else woke it.
    if (body_ && value && !kinematic_) body_->activate(true);
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic_ == value) return;
    kinematic_ = value;
    // Motion does not survive the switch in either direction: stored and Bullet velocities and
    // gathered forces are all cleared.
    velocity_ = angularVelocity_ = Vec3(0);
    if (body_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->clearForces();
        // The body is already in the world in its old role, so it is handed back to be taken up in
        // the new one.
        if (world_) world_->Requeue(*this);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    // The stored velocities are masked as well, so that frozen axes read zero even before a body
    // exists.
    velocity_ *= LinearFactor(c);
    angularVelocity_ *= AngularFactor(c);
    ApplyFactors();
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Switching off keeps just the position bits, so rotation axes frozen one by one earlier are
    // released too.
    SetConstraints(value ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                         : (constraints_ & RigidbodyConstraints::FreezePosition));
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    // The Bullet body still stands at the old centre, so Recenter is given that offset along with
    // the new one.
    const Vec3 old = centerOfMass_;
    centerOfMass_ = local;
    if (world_ && body_) world_->Recenter(*this, old);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = body_.get()) return ToGlm(b->getCenterOfMassPosition());
    // The offset is turned by the rotation but not scaled: a centre of (1,0,0) on an object at x =
    // 5 turned a quarter about z lies at (5,1,0).
    return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::SetInertiaTensor(const Vec3& moments) {
    // A set value overrides the moments until ResetInertiaTensor empties the optional again.
    inertia_ = glm::max(moments, Vec3(0));
    massDirty_ = true;
}

void Rigidbody::ResetInertiaTensor() {
    inertia_.reset();
    massDirty_ = true;
}

void Rigidbody::SetCanSleep(bool value) {
    if (canSleep_ == value) return;
    canSleep_ = value;
    // Forced because Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION. Kinematic
    // bodies are left out, as WakeUp keeps them in that state whatever canSleep_ says.
    if (body_ && inBulletWorld_ && !kinematic_)
        body_->forceActivationState(value ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

// --- state ------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    // Bullet stores a set velocity as given, without its factors, so frozen axes are masked here.
    const Vec3 value = v * LinearFactor(constraints_);
    velocity_ = value;
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(ToBt(value));
        // Setting zero does not wake a sleeping body.
        if (glm::dot(value, value) > 0) body_->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    const Vec3 value = w * AngularFactor(constraints_);
    angularVelocity_ = value;
    if (body_ && !kinematic_) {
        body_->setAngularVelocity(ToBt(value));
        if (glm::dot(value, value) > 0) body_->activate(true);
    }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!body_) return velocity_;
    // Adds the part due to spin. At 1 along x and 2 radians per second about z, a point 1 unit
    // along x from the centre of mass moves at (1,2,0).
    return ToGlm(
        body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
    // Reads the Bullet pose when there is one, which can be ahead of the transform until WriteBack
    // has run.
    if (!body_) return transform().position();
    return ToGlm((body_->getWorldTransform() * Translation(-centerOfMass_)).getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    return ToGlm(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vec3& p) {
    // The transform goes first because Teleport takes the new pose from it.
    transform().SetPosition(p);
    if (world_ && body_) world_->Teleport(*this);
}

void Rigidbody::SetRotation(const Quat& r) {
    transform().SetRotation(r);
    if (world_ && body_) world_->Teleport(*this);
}

void Rigidbody::MovePosition(const Vec3& p) {
    // Just stored; a second call before the next sync replaces the first.
    movePosition_ = p;
}
void Rigidbody::MoveRotation(const Quat& r) {
    moveRotation_ = r;
}

// --- forces ------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = Body();
    if (!b || kinematic_ || !inBulletWorld_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels Bullet's division by it: an acceleration of 2 on a mass of 4
            // needs a force of 8.
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Force and impulse calls apply the linear factor inside Bullet, but setting a
            // velocity does not, so it is multiplied in here.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    // A zero force leaves a sleeping body asleep.
    if (!f.isZero()) b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = Body();
    if (!b || kinematic_ || !inBulletWorld_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // torque = I a, with I about the body's principal axes.
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            // The transposed basis is the inverse rotation, bringing the acceleration into the
            // axes where inertia is diagonal.
            const btVector3 local = basis.transpose() * t;
            const btVector3 inv = b->getInvInertiaDiagLocal();
            // Dividing by the inverse inertia multiplies by the inertia: 3 about an axis with
            // inverse 0.5 gives a torque of 6. An inverse of zero marks an axis that cannot turn,
            // so it gets no torque and no division by zero.
            const btVector3 moments(inv.x() != 0 ? local.x() / inv.x() : 0,
                                    inv.y() != 0 ? local.y() / inv.y() : 0,
                                    inv.z() != 0 ? local.z() / inv.z() : 0);
            b->applyTorque(basis * moments);
            break;
        }
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    if (!t.isZero()) b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = Body();
    if (!b || kinematic_ || !inBulletWorld_) return;
    const btVector3 f = ToBt(force);
    // Bullet expects the lever arm from the centre of mass, in world axes. A force whose line
    // passes through that centre causes no spin.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Sent as an impulse of mass times change, so the centre gains exactly f on free axes
            // while the offset still adds spin.
            b->applyImpulse(f * mass_, rel);
            break;
    }
    if (!f.isZero()) b->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* b = Body();
    if (!b || kinematic_ || !inBulletWorld_) return;
    // Cleared so that the body does not resume its old motion when it wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    btRigidBody* b = Body();
    if (!b || !inBulletWorld_) return;
    // Bodies that must not sleep return to the state that prevents it; ACTIVE_TAG would let Bullet
    // put them to sleep again.
    if (kinematic_ || !canSleep_)
        b->forceActivationState(DISABLE_DEACTIVATION);
    else
        b->forceActivationState(ACTIVE_TAG);
    // Quiet time already counted would otherwise bring the next sleep sooner.
    b->setDeactivationTime(0);
}

bool Rigidbody::IsSleeping() const {
    // A body merely waiting to be put to sleep still counts as awake.
    return body_ && inBulletWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace rb
