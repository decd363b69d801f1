/*
 * Moves the trailer picked by the "MODE" setting to a spot behind the active vehicle, once, on the
 * first frame. Without a valid index, a trailer and a vehicle it leaves everything as it stands.
 */
#include "content/gameplay/world_props/trailer_parking.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace rb {

void TrailerParking::OnFirstFrame() {
    const int env = Prefs::GetInt("MODE");
    if (env < 0 || env >= static_cast<int>(trailers.size())) return;  // no drive, no trailer
    Trailer* trailer = trailers[static_cast<std::size_t>(env)].get();
    const VehicleController* jeep = VehicleManager::ActiveVehicle();
    if (!trailer || !jeep) return;
    const Quat facing = Euler(0, jeep->heading(), 0);
    Vec3 at = jeep->transform().position() - facing * axis::Forward * behind;
    // The ground is the nearest static surface under the spot, not the trailer itself.
    float ground = -kInfinity;
    // The ray runs from 30 m above the jeep's height to 50 m below it. Hits that belong to a
    // rigidbody are skipped, and the highest of the rest wins, whatever order they come in.
    for (const RaycastHit& hit : Physics::RaycastAll(at + axis::Up * 30.0f, -axis::Up, 80.0f))
        if (!hit.rigidbody && hit.point.y > ground) ground = hit.point.y;
    if (ground == -kInfinity) {
        Log::Warning("TrailerParking: no ground behind the jeep; the trailer stays put");
        return;
    }
    // Ground at 12 with a lift of 0.9 puts the trailer's centre at 12.9.
    at.y = ground + lift;
    if (Rigidbody* body = trailer->body()) {
        body->SetPosition(at);
        body->SetRotation(facing);
        body->SetVelocity(Vec3(0));
    }
    trailer->transform().SetPositionAndRotation(at, facing);
}

}  // namespace rb
