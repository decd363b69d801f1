/*
 * Creates the advert objects of a scene and wires plain show-or-hide buttons. Labels and panels
 * are built on the canvas and then stored in the fields of the components that use them. BindShow
 * needs no such component and works through a click listener alone.
 */
#include "content/shell/shell_content.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "shell/ads/device_log_ui.h"
#include "shell/ads/harrow_initialization.h"
#include "shell/ads/plover_demo_script.h"
#include "shell/ads/plover_initialization.h"
#include "shell/ads/rewarded_video_request.h"

namespace rb {

void BuildAdvertStarters(Scene& scene, GameObject& canvas) {
    // The callbacks first, so they are listening before the network starts.
    scene.CreateObject("PloverDemoScript")->AddComponent<PloverDemoScript>();
    scene.CreateObject("PloverInitialization")->AddComponent<PloverInitialization>();
    scene.CreateObject("HarrowInitialization")->AddComponent<HarrowInitialization>();

    GameObject* group = MakeGroup(canvas, "DeviceLogUI", Place::At(0.5f, 0.04f, 1200, 30));
    auto* log = group->AddComponent<DeviceLogUI>();
    log->textUI = MakeLabel(*group, "textUI", "", 18, Place::Fill(), palette::Muted);
}

RewardedVideoRequest* BuildRewardedVideoRequest(GameObject& canvas) {
    GameObject* object = canvas.scene().CreateObject("RewardedVideoRequest");
    auto* request = object->AddComponent<RewardedVideoRequest>();
    GameObject* message =
        MakePanel(canvas, "NoVideoMessage", palette::Panel, Place::At(0.5f, 0.5f, 640, 90));
    MakeLabel(*message, "Text", "NO VIDEO RIGHT NOW, TRY AGAIN SOON", 28, Place::Fill());
    message->SetActive(false);
    request->NoVideoMessage = message;
    return request;
}

void BindShow(ui::Button& button, GameObject& object, bool show) {
    // The Ref is tested at click time, so an empty one makes the click do nothing. `show` is
    // copied in, so a listener works one way and opening and closing take a call each.
    button.onClick.AddListener([target = Ref<GameObject>(&object), show] {
        if (target) target->SetActive(show);
    });
}

}  // namespace rb
