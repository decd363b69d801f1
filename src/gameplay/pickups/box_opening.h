#pragma once
// What the two box behaviours share: shutting a box so it can never fire again,
// showing its opened look, paying coins and refreshing the HUD balance.

#include <string_view>

namespace rb {

class Collider;
class GameObject;

namespace pickups {

// Disables the box collider of the box and the collider that touched, so a box whose
// tag sits on another shape cannot pay twice either.
void ShutBox(GameObject& box, Collider& touched);
// Child 0 (opened look) shown, child 1 (closed look) hidden; a box with fewer
// children is logged and keeps its look.
void ShowOpened(GameObject& box, std::string_view who);
// "Coin" += amount, read then written.
void AddCoins(int amount);
// The HUD balance through the registered GameManager (logged when there is none).
void RefreshCoins(std::string_view who);

}  // namespace pickups
}  // namespace rb
