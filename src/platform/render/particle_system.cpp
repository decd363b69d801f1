/*
 * Runs one particle effect on the CPU. Each frame Simulate ages, moves and restyles the live
 * particles, drops the expired ones, then turns the emission rate into whole births that Emit
 * passes to Spawn. Births draw from a private random stream, so their order and number decide
 * every later draw.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/live_list.h"

namespace rb {

namespace {
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

ParticleSystem::~ParticleSystem() {
    LiveList<ParticleSystem>::Remove(this);
}

void ParticleSystem::OnCreate() {
    // Zero would stay zero through every xorshift step, so it is replaced by 1.
    rng_ = randomSeed ? randomSeed : 1;
    if (playOnAwake) Play();
}
void ParticleSystem::OnActivate() {
    LiveList<ParticleSystem>::Add(this);
}
void ParticleSystem::OnDeactivate() {
    LiveList<ParticleSystem>::Remove(this);
}

void ParticleSystem::PerFrame() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Calling this while already playing does not restart the emission time.
    if (!playing_) time_ = 0;
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitDebt_ = 0;
    if (clear) particles_.clear();
}

float ParticleSystem::NextRandom() {
    // xorshift32: each system has its own stream, so effects never disturb the game's
    // seeded random source (and a headless run stays reproducible).
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
    if (particleCount() >= maxParticles) return;
    Particle p;
    // A direction in the cone around +Z (or any direction for a sphere).
    Vec3 dir;
    if (shape == Shape::Sphere) {
        const float z = NextRandom() * 2 - 1, a = NextRandom() * 2 * kPi;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    } else {
        const float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
        // An even draw of z between the cone's cosine and 1 spreads directions evenly over the
        // cap; at 25 degrees z runs from 1 down to about 0.906.
        const float z = 1 - NextRandom() * (1 - cosMax), a = NextRandom() * 2 * kPi;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    }
    Vec3 pos = dir * (radius * NextRandom());
    if (simulateInWorldSpace) {
        const Transform& t = gameObject().transform();
        pos = t.TransformPoint(pos);
        dir = t.TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * startSpeed;
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.startSize = startSize;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the live ones first, so a newborn starts at its birth place.
    const Vec3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.color = Mix(startColor, endColor, t);
        // With sizeOverLifetime 0.5, a particle halfway through its life has 0.75 of its start
        // size.
        p.size = p.startSize * (1 + (sizeOverLifetime - 1) * t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    // A one-shot past its duration still counts as playing until its last particle is gone.
    if (!looping && before >= duration) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    // The last step of a one-shot emits only for the time left: at 4.75 of 5 seconds, a step of
    // 0.5 emits for 0.25.
    const float emitting = looping ? dt : std::min(dt, duration - before);
    emitDebt_ += emissionRate * emitting;
    // The fraction carries over, so slow rates still emit: rate 10 and steps of 0.25 give 2.5, so
    // 2 are born and 0.5 waits, then 3.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulateInWorldSpace ? p.position : gameObject().transform().TransformPoint(p.position);
}

}  // namespace rb
