#include "controls/hud/nos_kelo.h"

#include "platform/core/bindings.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/vehicle/mobile_input.h"

namespace rb {

namespace {
// The provider is the vehicle package's class; the operation is registered beside it
// so buttons and the console reach it by name like any other.
const detail::BindableRegistrar kNosKelo{BindableOperation{
    std::string(MobileInputProvider::kClassName), "Nos_Kelo", false,
    [](Behaviour& target, int) { Nos_Kelo(static_cast<MobileInputProvider&>(target)); },
    [] { return static_cast<Behaviour*>(MobileInputProvider::Instance.get()); }}};
}  // namespace

void Nos_Kelo(MobileInputProvider&) {
    Log::Info("BOOSTING NOS");
}

void BindNos_Kelo(ui::Button& button, MobileInputProvider& provider) {
    button.onClick.AddPersistent(&provider, "Nos_Kelo");
}

}  // namespace rb
