#pragma once
// A simple particle effect: particles born at the object (in a cone around its forward
// axis, or a sphere), moving with their start speed and gravity, fading from
// startColor to endColor and scaling by sizeOverLifetime until they die. Simulated in
// PerFrame with scaled time, so it stops with the time scale and works headless; the
// renderer draws each system as camera-facing quads in one draw call.
//
//   auto* dust = wheel->AddComponent<ParticleSystem>();
//   dust->emissionRate = 30;
//   dust->Emit(10);    // a burst

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

namespace rb {

struct Particle {
    Vec3 position{0, 0, 0};  // world space (or local, see simulateInWorldSpace)
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    // Now, from the start values and the particle's age (set every step).
    float size = 1;
    Color color;
};

class ParticleSystem : public Behaviour {
    RB_CLASS(ParticleSystem)
  public:
    enum class Shape { Cone, Sphere };

    ~ParticleSystem() override;

    bool looping = true;
    bool playOnAwake = true;
    float duration = 5;  // seconds of emission per loop
    float startLifetime = 2;
    float startSpeed = 3;
    float startSize = 0.3f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float sizeOverLifetime = 1;  // size multiplier at the end of life
    float gravityModifier = 0;   // times 9.81 m/s^2 downward
    float emissionRate = 10;     // particles per second while playing
    int maxParticles = 1000;
    Shape shape = Shape::Cone;
    float coneAngle = 25;  // degrees from the forward axis
    float radius = 0.1f;   // where particles are born, around the object
    bool simulateInWorldSpace = true;
    std::uint32_t randomSeed = 1;
    MaterialPtr material;  // null: the renderer's plain particle material

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by `dt` seconds (PerFrame does this each frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || time_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where particles are, in world space.
    Vec3 WorldPosition(const Particle& p) const;

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void PerFrame() override;

  private:
    float NextRandom();  // 0..1
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 1;
};

}  // namespace rb
