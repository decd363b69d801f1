/*
 * Draws one pickup of each kind, then six, and checks that both need the same number of opaque
 * batches. One set of looks is made up front and handed to every builder, since instancing can
 * only merge pieces that share mesh and material. The single pass must come first, as it records
 * the count the second is held to.
 */
#include "content/gameplay/pickups/pickup_looks.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_list.h"

namespace rb {
namespace {

// However many pickups a map holds, each piece of each kind draws in one instanced
// batch: the looks share their meshes and materials.
TEST(PickupLooksTest, EveryPieceOfAKindDrawsInOneBatch) {
    Log::SetStderr(false);
    Engine engine;
    engine.RegisterScene("Looks", [](Scene&) {});
    engine.LoadScene(0);
    Scene& scene = *engine.activeScene();
    GameObject* eye = scene.CreateObject("Eye");
    eye->transform().SetPosition({0, 3, -12});
    Camera* cam = eye->AddComponent<Camera>();
    const PickupLooks looks = MakePickupLooks();
    const std::pair<const char*, std::function<void(GameObject&)>> kinds[] = {
        {"box", [&](GameObject& o) { BuildBoxLooks(o, looks); }},
        {"fuel", [&](GameObject& o) { BuildFuelCan(o, looks); }},
        {"bolt", [&](GameObject& o) { BuildBolt(o, looks); }},
        {"wrench", [&](GameObject& o) { BuildWrench(o, looks); }},
    };
    std::size_t batchesOfOne = 0;
    for (int count : {1, 6}) {
        SCOPED_TRACE(count);
        for (const auto& [name, build] : kinds) {
            GameObject* group = scene.CreateObject(name);
            for (int i = 0; i < count; ++i) {
                GameObject* o = scene.CreateObject(name, group);
                // Six pickups stand three units apart, from x = -8 to x = 7.
                o->transform().SetPosition({3.0f * static_cast<float>(i) - 8, 1, 4});
                build(*o);
            }
        }
        const RenderList list =
            BuildRenderList(*cam, engine, {1280, 720}, QualitySettings::Preset(0));
        std::size_t instances = 0;
        for (const DrawBatch& b : list.opaque) {
            instances += b.instances.size();
        }
        // Every visible renderer must be accounted for in the opaque batches, so a low batch count
        // cannot come from pieces left out.
        EXPECT_EQ(static_cast<int>(instances), list.visibleRenderers);
        if (count == 1) batchesOfOne = list.opaque.size();
        EXPECT_EQ(list.opaque.size(), batchesOfOne);
        // Hides this pass's groups so the next counts only its own; the eye stays on because it
        // carries the camera.
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i) != eye) scene.root(i)->SetActive(false);
    }
}

}  // namespace
}  // namespace rb
