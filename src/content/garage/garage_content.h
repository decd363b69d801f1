#pragma once
// The garage of the "Mainmenu" scene: the seventeen cars with their parts, prices and
// ratings, the car list, the browse, buy, equip and video buttons, the rating
// bars; the showroom and the shop come from garage_showroom.h and garage_shop.h.

namespace rb {

class GameObject;
class MianMenu;
class Scene;

void BuildGarage(Scene& scene, GameObject& canvas, GameObject& garagePanel, MianMenu& menu);

}  // namespace rb
