#pragma once
// The garage's shop: a bar of category buttons, each opening its own panel (the eight
// kinds of item, body paint and window tint) and turning the camera to the part; a
// back button closes it and sends the camera home.

namespace rb {

class GameObject;
class MianMenu;
class Scene;
class ShopPanels;
struct KELO_Wheels;
struct Showroom;

// The shop's panels, with item buttons that show the catalogue's textures; returns
// the panel switch so other garage buttons can close the shop.
ShopPanels* BuildShop(Scene& scene, GameObject& canvas, MianMenu& menu, const Showroom& room,
                      const KELO_Wheels& catalogue);

}  // namespace rb
