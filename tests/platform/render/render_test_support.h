/*
 * Gives each test a new engine with one empty scene, and puts the static state that rendering
 * reads, the quality level and the display size, back to its defaults on both sides of the test.
 * The helpers create objects through the scene pointer, which is null until SetUp has run, so a
 * derived fixture with its own SetUp must call this one first.
 */
#pragma once
// A one-scene engine for the renderer's tests, and helpers that place objects.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"

namespace rb::testing {

struct RenderTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;

    void SetUp() override {
        Log::SetStderr(false);
        Log::ClearCaptured();
        QualitySettings::Reset();
        Display::SetSize(Display::kDefaultSize);
        // The callback adds nothing, so tests count only what they place themselves. As the first
        // scene registered, it is loaded by index 0 below.
        engine.RegisterScene("RenderTest", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
    }
    void TearDown() override {
        QualitySettings::Reset();
        Display::SetSize(Display::kDefaultSize);
    }

    // A camera at `pos` looking along +Z (or at `target`).
    Camera* MakeCamera(Vec3 pos = {0, 0, 0}, std::string name = "Main Camera") {
        GameObject* o = scene->CreateObject(std::move(name));
        o->tag = "MainCamera";
        o->transform().SetPosition(pos);
        return o->AddComponent<Camera>();
    }
    MeshRenderer* MakeRenderer(const MeshPtr& mesh, const MaterialPtr& material, Vec3 pos,
                               std::string name = "Thing") {
        GameObject* o = scene->CreateObject(std::move(name));
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {material};
        return r;
    }
};

}  // namespace rb::testing
