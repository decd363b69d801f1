#pragma once
// Which car the garage has on show. The garage's menu keeps the index and registers
// itself here, so the per-car controllers (which the menu drives) can ask without
// knowing the menu.

#include "platform/core/ref.h"

namespace rb {

class CarOnShow {
  public:
    virtual ~CarOnShow() = default;
    virtual int ShownCarIndex() const = 0;

    // The garage's menu while it is alive; empty outside the garage.
    static inline Ref<CarOnShow> registered;
};

}  // namespace rb
