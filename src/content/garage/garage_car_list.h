#pragma once
// The garage's car list: a "CARS" button in the top bar that opens and closes a strip
// of car buttons under it, one per car of the garage list, out of the way of the
// browse arrows, the ratings, the buy and equip buttons and the shop.

#include <string>
#include <vector>

namespace rb {

class Camera_Position;
class GameObject;
class MianMenu;
class ShopPanels;

// `names` are the cars' names in the order of the garage list. A tap shows that car
// the way the arrows do: the shop closes and the camera goes home.
void BuildCarList(GameObject& garagePanel, MianMenu& menu, const std::vector<std::string>& names,
                  ShopPanels& shop, Camera_Position& camera);

}  // namespace rb
