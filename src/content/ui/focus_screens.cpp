#include "content/ui/focus_screens.h"

#include <string>

#include "garage/shop/shop_panels.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_scope.h"
#include "shell/one_time_panel.h"

namespace rb {

namespace {

struct Screen {
    const char* panel;
    const char* focus;          // under the panel; null: the first button in reading order
    const char* cancel;         // under the panel; null: Esc does nothing there
    bool anyKey = false;        // a notice or a tip: any key closes it
    bool oncePerDrive = false;  // a tip: closed, it stays closed for the rest of the drive
};

ui::Selectable* Widget(GameObject& panel, const char* path) {
    if (!path) return nullptr;
    GameObject* o = panel.FindChild(path);
    ui::Selectable* s = o ? o->GetComponent<ui::Selectable>() : nullptr;
    if (!s) Log::Error(Cat("focus: ", panel.name, " has no button ", path));
    return s;
}

void Add(Scene& scene, const Screen& s) {
    const std::vector<GameObject*> panels = scene.FindAll(s.panel);
    if (panels.empty()) Log::Error(Cat("focus: no panel ", s.panel, " in ", scene.name()));
    for (GameObject* panel : panels) {
        auto* scope = panel->AddComponent<ui::FocusScope>();
        scope->defaultFocus = Widget(*panel, s.focus);
        scope->cancel = Widget(*panel, s.cancel);
        scope->anyKeyCloses = s.anyKey;
        if (s.oncePerDrive && scope->cancel) {
            auto* once = panel->AddComponent<OneTimePanel>();
            once->closeButton = dynamic_cast<ui::Button*>(scope->cancel.get());
        }
    }
}

}  // namespace

void AddMainmenuFocus(Scene& scene) {
    // A drive starts in the garage: the tips of the last one may show again.
    OneTimePanel::ForgetClosed();
    static constexpr Screen kScreens[] = {
        {"ModeSelection", "Forest", "BACK"},  {"Setting_Panel", "SoundBtn", "CloseSetting"},
        {"notEnoughCoins", "OK", "OK", true}, {"InterNet", "OK", "OK", true},
        {"Loading_Panel", nullptr, nullptr},  // nothing to press while the drive loads
    };
    for (const Screen& s : kScreens) Add(scene, s);

    // The garage itself: DRIVE first; Left / Right and the shoulders browse the cars,
    // Up / Down walk its buttons.
    if (GameObject* garage = scene.Find("GaragePanel")) {
        auto* scope = garage->AddComponent<ui::FocusScope>();
        scope->defaultFocus = Widget(*garage, "StartBtn");
        scope->previous = Widget(*garage, "L_Car");
        scope->next = Widget(*garage, "R_Car");
        scope->browseWithLeftRight = true;
    }
    // The open car list works on its own; Esc folds it away with its CARS button.
    if (GameObject* strip = scene.Find("CarStrip")) {
        auto* scope = strip->AddComponent<ui::FocusScope>();
        if (GameObject* open = scene.Find("OpenCars"))
            scope->cancel = open->GetComponent<ui::Selectable>();
    }
    // Every shop panel goes back with its BACK button.
    for (ShopPanels* shop : scene.FindComponents<ShopPanels>())
        for (const Ref<GameObject>& panel : shop->Panels)
            if (GameObject* p = panel.get())
                p->AddComponent<ui::FocusScope>()->cancel = Widget(*p, "BACK");
}

void AddGameplayFocus(Scene& scene) {
    static constexpr Screen kScreens[] = {
        {"Info_Panel", "Yes", nullptr},
        {"Pause_Panel", "ResumeBtn", "ResumeBtn"},
        {"CpWinPanel", "CP_Next", nullptr},
        {"TimeWinPanel", "Time_Next", nullptr},
        {"StWinPanel", "ST_Next", nullptr},
        {"CpFailPanel", "CP_Replay_Fail", nullptr},
        {"TimeFailPanel", "Time_Replay_Fail", nullptr},
        {"StFailPanel", "SP_Replay_Fail", nullptr},
        {"Setting_Panel", "SoundBtn", "CloseSetting"},
        {"Welcome_Panel", "USE_Winch", "USE_Winch", true, true},
    };
    for (const Screen& s : kScreens) Add(scene, s);

    // While driving, the arrows and space steer and brake: the HUD takes only Esc,
    // which pauses.
    if (GameObject* pause = scene.Find("PauseBtn")) {
        if (ui::Canvas* canvas = ui::Canvas::RootOf(*pause)) {
            auto* scope = canvas->gameObject().AddComponent<ui::FocusScope>();
            scope->navigable = false;
            scope->cancel = pause->GetComponent<ui::Selectable>();
        }
    } else {
        Log::Error("focus: the gameplay scene has no PauseBtn; Esc will not pause");
    }
}

}  // namespace rb
