#pragma once
// ShopPanels: the garage's shop shows one panel at a time. A category button opens its
// panel and closes the others; a back button closes them all. The shop controller's
// open operations only mark and price the items, so the buttons bind both.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rb {

class ShopPanels : public Behaviour {
    RB_CLASS_DECL(ShopPanels)
  public:
    std::vector<Ref<GameObject>> Panels;  // set in the scene

    // Shows panel `index` and hides the others; an index outside the list is logged
    // and changes nothing.
    void OpenPanel(int index);
    void ClosePanels();
    // The shown panel's index, or -1.
    int OpenIndex() const;
};

}  // namespace rb
