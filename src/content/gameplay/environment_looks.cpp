#include "content/gameplay/environment_looks.h"

#include "platform/core/log.h"

namespace rb {

namespace {

struct LookValues {
    const char* name;
    Color top, horizon, bottom;
    bool fog;
    Color fogColor;
    float fogDensity;
    Color ambient, sunColor;
    float sunIntensity;
    Vec3 sunAngles;  // the sun's pitch and yaw, degrees
};

// Forest: soft green-blue day. Sand: hard, warm and high sun. Snow: low cold sun, a
// pale sky. Stunt: a clear day. Stunt missions: dusk, with fog.
constexpr LookValues kLooks[kEnvironmentCount + 1] = {
    {"Forest",
     {0.30f, 0.52f, 0.85f, 1},
     {0.70f, 0.82f, 0.90f, 1},
     {0.35f, 0.40f, 0.30f, 1},
     false,
     {0.62f, 0.72f, 0.70f, 1},
     0.004f,
     {0.36f, 0.40f, 0.34f, 1},
     {1, 0.95f, 0.85f, 1},
     1.0f,
     {50, 30, 0}},
    {"Sand",
     {0.35f, 0.55f, 0.90f, 1},
     {0.95f, 0.85f, 0.65f, 1},
     {0.75f, 0.62f, 0.42f, 1},
     false,
     {0.90f, 0.80f, 0.62f, 1},
     0.003f,
     {0.48f, 0.42f, 0.34f, 1},
     {1, 0.93f, 0.78f, 1},
     1.2f,
     {62, -40, 0}},
    {"Snow",
     {0.45f, 0.58f, 0.78f, 1},
     {0.86f, 0.90f, 0.95f, 1},
     {0.85f, 0.88f, 0.92f, 1},
     false,
     {0.85f, 0.88f, 0.92f, 1},
     0.006f,
     {0.50f, 0.55f, 0.62f, 1},
     {0.92f, 0.95f, 1, 1},
     0.9f,
     {25, 120, 0}},
    {"Stunt",
     {0.20f, 0.40f, 0.80f, 1},
     {0.75f, 0.80f, 0.88f, 1},
     {0.40f, 0.40f, 0.40f, 1},
     false,
     {0.70f, 0.75f, 0.82f, 1},
     0.004f,
     {0.40f, 0.40f, 0.42f, 1},
     {1, 0.97f, 0.90f, 1},
     1.0f,
     {55, 10, 0}},
    {"StuntMission",
     {0.12f, 0.14f, 0.35f, 1},
     {0.95f, 0.55f, 0.35f, 1},
     {0.20f, 0.15f, 0.15f, 1},
     true,
     {0.55f, 0.40f, 0.38f, 1},
     0.008f,
     {0.35f, 0.30f, 0.35f, 1},
     {1, 0.70f, 0.50f, 1},
     0.8f,
     {15, -60, 0}},
};

}  // namespace

std::array<EnvironmentLook, kEnvironmentCount + 1> MakeEnvironmentLooks() {
    std::array<EnvironmentLook, kEnvironmentCount + 1> looks;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const LookValues& v = kLooks[i];
        EnvironmentLook& look = looks[i];
        look.name = v.name;
        look.sky = Material::Create(ShaderKind::SkyGradient, Cat("Skybox_", v.name));
        look.sky->SetColor("_TopColor", v.top);
        look.sky->SetColor("_HorizonColor", v.horizon);
        look.sky->SetColor("_BottomColor", v.bottom);
        look.sky->SetFloat("_Exposure", 1.0f);
        look.fog = v.fog;
        look.fogColor = v.fogColor;
        look.fogDensity = v.fogDensity;
        look.ambient = v.ambient;
        look.sunColor = v.sunColor;
        look.sunIntensity = v.sunIntensity;
        look.sunDirection = Euler(v.sunAngles) * axis::Forward;
    }
    return looks;
}

std::shared_ptr<Cubemap> MakeReflection(const EnvironmentLook& look, int index) {
    const MaterialPtr& sky = look.sky;
    auto cube = Cubemap::Gradient(16, sky->GetColor("_TopColor"), sky->GetColor("_HorizonColor"),
                                  sky->GetColor("_BottomColor"));
    cube->name = Cat("cubemap[", index, "]");
    return cube;
}

}  // namespace rb
