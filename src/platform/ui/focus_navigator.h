#pragma once
// Works the UI without a pointer: a focus that moves between the interactable widgets
// of the topmost active FocusScope, presses, cancels and browses, and a ring drawn
// around the focused widget while the keys are in use. It knows nothing of keys: the
// input layer turns keys and pad buttons into these commands (NavigationKeys).
//
// Topmost scope: the one drawn last (root canvas sortingOrder, then the scene's order,
// then depth first in the tree), so the panel on top is the one the keys work.
// Focus in a scope that comes up: where the player left it there, else its
// defaultFocus, else the first widget in reading order (top to bottom, left to right).
// A defaultFocus that is not usable yet (an advert's close button during its
// countdown) takes the focus as soon as it is, unless the player has moved it.

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/rect.h"

namespace rb::ui {

enum class NavDirection { Up, Down, Left, Right };

class FocusNavigator {
  public:
    // Ring width in pixels, and the gap between the ring and the widget.
    static constexpr float kRingWidth = 6;
    static constexpr float kRingGap = 4;
    static constexpr int kRingSortingOrder = 1100;  // above every canvas, adverts too

    explicit FocusNavigator(Engine& engine);
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    static FocusNavigator* Current();

    // --- commands: each returns whether it did something ----------------------
    bool Move(NavDirection direction);
    // Tab and Shift+Tab: the next or previous widget in reading order.
    bool Step(int delta);
    // Presses the focused widget (a slider takes no press).
    bool Submit();
    bool Cancel();
    // -1 presses the scope's `previous`, +1 its `next`.
    bool Browse(int delta);

    // --- state ---------------------------------------------------------------
    FocusScope* ActiveScope() const;
    // The focused widget of the active scope (resolved as above), or null.
    Selectable* Focused();
    // The widgets the focus can go to in `scope`, in reading order.
    std::vector<Selectable*> Candidates(const FocusScope& scope) const;
    // Focus a widget of the active scope by hand (ignored when it is not a candidate).
    bool Focus(Selectable& widget);

    // The ring shows from the first command and hides when a pointer is used.
    void SetRingShown(bool shown);
    bool ringShown() const { return ringShown_; }
    // The ring's rectangle in screen pixels while it is drawn.
    bool RingRect(Rect& out) const;
    // Once per frame, after the commands: follows the focus with the ring.
    void Update();

  private:
    bool Usable(const Selectable* s, const FocusScope& scope) const;
    Selectable* Resolve(FocusScope& scope);
    void SetFocus(FocusScope& scope, Selectable* widget, bool byPlayer);
    bool Press(Selectable& widget);
    bool AdjustSlider(Selectable& widget, NavDirection direction);
    void PlaceRing(const Rect& around);
    void HideRing();

    Engine& engine_;
    FocusNavigator* previous_ = nullptr;
    bool ringShown_ = false;
    Ref<GameObject> ring_;
};

}  // namespace rb::ui
