/*
 * Switches the panels' game objects so that OpenPanel leaves at most one shown; no index is
 * stored, and OpenIndex reads the answer back from the objects.
 */
#include "garage/shop/shop_panels.h"

#include "platform/core/bindings.h"
#include "platform/core/log.h"

namespace rb {

RB_CLASS_DEF(ShopPanels)
RB_BINDABLE(ShopPanels, OpenPanel);
RB_BINDABLE(ShopPanels, ClosePanels);

void ShopPanels::OpenPanel(int index) {
    if (index < 0 || index >= static_cast<int>(Panels.size())) {
        Log::Error(Cat("ShopPanels: no panel ", index));
        return;
    }
    // Hide first, so a panel's deactivate step runs before the next one's activate.
    for (int i = 0; i < static_cast<int>(Panels.size()); ++i)
        if (i != index && Panels[static_cast<std::size_t>(i)])
            Panels[static_cast<std::size_t>(i)]->SetActive(false);
    // The others are already hidden here, so opening an empty slot leaves no panel shown.
    if (const Ref<GameObject>& p = Panels[static_cast<std::size_t>(index)]) p->SetActive(true);
}

void ShopPanels::ClosePanels() {
    for (const Ref<GameObject>& p : Panels)
        if (p) p->SetActive(false);
}

int ShopPanels::OpenIndex() const {
    // Should several panels be active, the lowest index wins.
    for (std::size_t i = 0; i < Panels.size(); ++i)
        if (Panels[i] && Panels[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

}  // namespace rb
