/*
 * Joins a trailer's rigid body to a car's with a ball joint solved by impulses. Attaching stores
 * one pivot per body and links hitch and trailer to each other, so that either side can end the
 * link. Prepare() has to run before the sub-steps of a physics step, because it fetches the two
 * Bullet bodies that Solve() works on; while those pointers are null, Solve() does nothing.
 */
#include "platform/vehicle/trailer_hitch.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle_controller.h"

namespace rb {

using bullet::ToBt;

Rigidbody* Trailer::body() const {
    return gameObject().GetComponent<Rigidbody>();
}

void Trailer::OnDeactivate() {
    // DetachTrailer() also nulls this trailer's hitch_, so a second deactivation finds nothing
    // left to undo.
    if (hitch_) hitch_->DetachTrailer();
}

TrailerHitch::TrailerHitch() : VehicleComponent("TrailerHitch") {}

TrailerHitch::~TrailerHitch() {
    DetachTrailer();
}

void TrailerHitch::kelo() {
    if (CLICKS == 0) {
        Trailer* inRange = TrailerInRange();
        if (!inRange) return;
        AttachTrailer(*inRange);
        CLICKS = 1;
    } else if (CLICKS == 1) {
        DetachTrailer();
        CLICKS = 0;
    } else {
        return;
    }
    Log::Info("number of counts" + std::to_string(CLICKS));
}

Trailer* TrailerHitch::TrailerInRange() const {
    const VehicleController* c = controller();
    PhysicsWorld* world = c ? c->world() : nullptr;
    if (!world) return nullptr;
    const Vec3 at = c->transform().TransformPoint(hitchPoint);
    for (Collider* col : world->OverlapSphere(at, range, kAllLayers, QueryTriggers::Collide)) {
        const GameObject& go = col->gameObject();
        // The car's own colliders surround the hitch point too, so the car and its children are
        // skipped.
        if (&go == &c->gameObject() || go.IsChildOf(c->gameObject())) continue;
        if (Trailer* t = go.GetComponentInParent<Trailer>(); t && t->isActiveAndEnabled()) return t;
    }
    return nullptr;
}

bool TrailerHitch::AttachTrailer(Trailer& trailer) {
    VehicleController* c = controller();
    Rigidbody* carBody = c ? c->body() : nullptr;
    Rigidbody* trailerBody = trailer.body();
    if (!carBody || !trailerBody || carBody == trailerBody || !trailer.isActiveAndEnabled() ||
        !carBody->bulletBody() || !trailerBody->bulletBody())
        return false;
    // Both old links go first, this hitch's and the trailer's, so that a trailer has one hitch and
    // a hitch one trailer.
    DetachTrailer();
    if (trailer.hitch_) trailer.hitch_->DetachTrailer();
    // Bullet places a body's origin at its centre of mass, so the pivots are measured from there:
    // a hitch point at z -2.4 with the centre of mass at z 0.1 gives -2.5.
    pivotA_ = hitchPoint - carBody->centerOfMass();
    pivotB_ = trailer.coupling - trailerBody->centerOfMass();
    trailer_ = &trailer;
    trailer.hitch_ = this;
    Prepare();
    return true;
}

void TrailerHitch::DetachTrailer() {
    // The back pointer is cleared only while it still names this hitch.
    if (Trailer* t = trailer_.get(); t && t->hitch_ == this) t->hitch_ = nullptr;
    trailer_.reset();
    bodyA_ = bodyB_ = nullptr;
}

void TrailerHitch::Prepare() {
    bodyA_ = bodyB_ = nullptr;
    Trailer* t = trailer_.get();
    if (!t) return;
    const VehicleController* c = controller();
    Rigidbody* carBody = c ? c->body() : nullptr;
    Rigidbody* trailerBody = t->body();
    btRigidBody* a = carBody ? carBody->bulletBody() : nullptr;
    btRigidBody* b = trailerBody ? trailerBody->bulletBody() : nullptr;
    // A body can vanish between steps; dropping the link here keeps Solve() from using a stale
    // pointer.
    if (!a || !b || !t->isActiveAndEnabled()) {
        DetachTrailer();
        return;
    }
    bodyA_ = a;
    bodyB_ = b;
    a->activate(true);
    b->activate(true);
}

namespace {
btMatrix3x3 Skew(const btVector3& r) {
    return btMatrix3x3(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
}
}  // namespace

// A ball joint by impulses: each sub-step, cancel the pivots' relative velocity and
// pull a share of their gap closed.
void TrailerHitch::Solve(float dt) {
    // Written as !(dt > 0) so that a NaN step is refused as well as zero, which would divide the
    // bias below.
    if (!bodyA_ || !bodyB_ || !(dt > 0) || !isActive()) return;
    btRigidBody& a = *bodyA_;
    btRigidBody& b = *bodyB_;
    constexpr float kBias = 0.2f;
    for (int iteration = 0; iteration < 2; ++iteration) {
        const btVector3 ra = a.getWorldTransform().getBasis() * ToBt(pivotA_);
        const btVector3 rb = b.getWorldTransform().getBasis() * ToBt(pivotB_);
        const btVector3 pa = a.getCenterOfMassPosition() + ra;
        const btVector3 pb = b.getCenterOfMassPosition() + rb;
        const btVector3 error = pb - pa;
        const btVector3 vrel = b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra);
        const btMatrix3x3 sa = Skew(ra), sb = Skew(rb);
        btMatrix3x3 k = btMatrix3x3::getIdentity();
        // k maps an impulse at the pivots to the change in their relative velocity: the inverse
        // masses on the diagonal, plus what each body's rotation adds through its lever arm.
        k = k.scaled(btVector3(1, 1, 1) * (a.getInvMass() + b.getInvMass()));
        const btMatrix3x3 ka = sa * a.getInvInertiaTensorWorld() * sa.transpose();
        const btMatrix3x3 kb = sb * b.getInvInertiaTensorWorld() * sb.transpose();
        for (int i = 0; i < 3; ++i) k[i] += ka[i] + kb[i];
        if (std::abs(k.determinant()) < 1e-12f) return;
        // With a gap of 0.01 m and dt 0.005 the bias is 0.01 * 40 = 0.4 m/s, which closes 0.002 m,
        // a fifth of the gap, in one sub-step.
        const btVector3 j = k.inverse() * (-vrel - error * (kBias / dt));
        b.applyImpulse(j, rb);
        a.applyImpulse(-j, ra);
    }
}

}  // namespace rb
