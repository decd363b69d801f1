#pragma once
// A one-scene engine with an event system, and a behaviour whose operations scenes can
// bind, for the UI tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_factory.h"

namespace rb::ui::testing {

// Every call lands in one shared list, so order across targets shows.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class UiTarget : public Behaviour {
    RB_CLASS(UiTarget)
  public:
    std::string label = "t";
    void Hit(int n) { Calls().push_back(label + ".Hit(" + std::to_string(n) + ")"); }
    void Ping() { Calls().push_back(label + ".Ping"); }
};

struct UiTest : ::testing::Test {
    Engine engine;
    EventSystem events{engine};
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;

    void SetUp() override {
        Log::SetStderr(false);
        Log::ClearCaptured();
        Calls().clear();
        Screen::SetSize(Screen::kDefaultSize);
        engine.RegisterScene("UiTest", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.activeScene();
        canvas = CreateCanvas(*scene, "Canvas");
    }
    void TearDown() override { Screen::SetSize(Screen::kDefaultSize); }

    UiTarget* MakeTarget(const std::string& label) {
        auto* t = scene->CreateObject("Target_" + label)->AddComponent<UiTarget>();
        t->label = label;
        return t;
    }
    // A button of `size` at canvas position `pos` (from the canvas centre).
    Button* MakeButton(GameObject& parent, const std::string& name, Vec2 pos,
                       Vec2 size = {100, 100}) {
        Button* b = CreateButton(parent, name, name, size);
        b->gameObject().GetComponent<UiRect>()->anchoredPosition = pos;
        b->onClick.AddListener([name] { Calls().push_back(name + ".click"); });
        return b;
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
};

}  // namespace rb::ui::testing
