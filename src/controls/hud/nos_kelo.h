#pragma once
// Nos_Kelo: the HUD boost button's call on the mobile input provider. It only logs;
// the boost itself runs through the provider's boost button.

namespace rb {

class MobileInputProvider;
namespace ui {
class Button;
}

void Nos_Kelo(MobileInputProvider& provider);
// Binds Nos_Kelo of `provider` to the button's clicks, as a scene call
// ("MobileInputProvider.Nos_Kelo").
void BindNos_Kelo(ui::Button& button, MobileInputProvider& provider);

}  // namespace rb
