/*
 * Reads and sets the frame time of the running engine. With no engine the getters answer from a
 * default TimeState (zero times, scale 1) and SetTimeScale does nothing.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb {

namespace {
const TimeState& Now() {
    static const TimeState idle;
    Engine* e = Engine::Current();
    return e ? e->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = Now();
    return t.inPhysicsStep ? kFixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Now().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(Now().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Now().unscaledTime);
}
float Time::timeScale() {
    return Now().timeScale;
}
std::uint64_t Time::frameCount() {
    return Now().frameCount;
}

void Time::SetTimeScale(float scale) {
    Engine* e = Engine::Current();
    if (!e) return;
    // The negated test also refuses NaN, for which every ordered comparison is false; scale < 0
    // would let it in.
    if (!(scale >= 0.0f)) {
        Log::Error(Cat("time scale ", scale, " refused: it must be 0 or more"));
        return;
    }
    e->time().timeScale = scale;
}

}  // namespace rb
