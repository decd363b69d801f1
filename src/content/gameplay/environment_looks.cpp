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
    Color ambient, ambientGround;
    float exposure, hazeDensity;
    Color sunColor;
    float sunIntensity;
    Vec3 sunAngles;  // the sun's pitch and yaw, degrees
};

// Colours are before the tone curve, which lifts the mid tones. Forest: a morning, low
// warm sun through a hazy horizon. Sand: noon, a hard high sun and a deep sky, light
// thrown back off the sand. Snow: overcast, a weak sun and a bright even sky. Stunt
// park: evening, a low orange sun under a violet sky. Stunt missions: dusk, with fog.
constexpr LookValues kLooks[kEnvironmentCount + 1] = {
    {"Forest",
     {0.24f, 0.46f, 0.84f, 1},
     {0.76f, 0.82f, 0.86f, 1},
     {0.35f, 0.40f, 0.30f, 1},
     false,
     {0.62f, 0.72f, 0.70f, 1},
     0.004f,
     {0.34f, 0.36f, 0.36f, 1},
     {0.22f, 0.24f, 0.16f, 1},
     1.15f,
     0.0018f,
     {1, 0.88f, 0.70f, 1},
     1.25f,
     {30, 35, 0}},
    {"Sand",
     {0.16f, 0.40f, 0.84f, 1},
     {0.92f, 0.86f, 0.74f, 1},
     {0.75f, 0.62f, 0.42f, 1},
     false,
     {0.90f, 0.80f, 0.62f, 1},
     0.003f,
     {0.50f, 0.42f, 0.32f, 1},
     {0.50f, 0.38f, 0.22f, 1},
     0.95f,
     0.0016f,
     {1, 0.92f, 0.78f, 1},
     1.15f,
     {74, -40, 0}},
    {"Snow",
     {0.60f, 0.64f, 0.70f, 1},
     {0.84f, 0.86f, 0.89f, 1},
     {0.85f, 0.88f, 0.92f, 1},
     false,
     {0.85f, 0.88f, 0.92f, 1},
     0.006f,
     {0.62f, 0.64f, 0.68f, 1},
     {0.55f, 0.57f, 0.62f, 1},
     1.0f,
     0.0055f,
     {0.92f, 0.95f, 1, 1},
     0.55f,
     {40, 120, 0}},
    {"Stunt",
     {0.24f, 0.32f, 0.60f, 1},
     {0.98f, 0.66f, 0.44f, 1},
     {0.34f, 0.30f, 0.28f, 1},
     false,
     {0.70f, 0.75f, 0.82f, 1},
     0.004f,
     {0.46f, 0.40f, 0.36f, 1},
     {0.30f, 0.25f, 0.22f, 1},
     1.1f,
     0.0018f,
     {1, 0.72f, 0.48f, 1},
     1.35f,
     {16, -60, 0}},
    {"StuntMission",
     {0.12f, 0.14f, 0.35f, 1},
     {0.95f, 0.55f, 0.35f, 1},
     {0.20f, 0.15f, 0.15f, 1},
     true,
     {0.55f, 0.40f, 0.38f, 1},
     0.008f,
     {0.35f, 0.30f, 0.35f, 1},
     {0.22f, 0.18f, 0.18f, 1},
     1.1f,
     0.0f,
     {1, 0.70f, 0.50f, 1},
     0.9f,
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
        look.ambientGround = v.ambientGround;
        look.exposure = v.exposure;
        look.hazeDensity = v.hazeDensity;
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
