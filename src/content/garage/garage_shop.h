#pragma once
// The garage's shop: a bar of category buttons, each opening its own panel (the eight
// kinds of item, body paint and window tint) and turning the camera to the part; a
// back button closes it and sends the camera home.

namespace rb {

class GameObject;
class MianMenu;
class Scene;
struct Showroom;

void BuildShop(Scene& scene, GameObject& canvas, MianMenu& menu, const Showroom& room);

}  // namespace rb
