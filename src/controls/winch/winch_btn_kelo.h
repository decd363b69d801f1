#pragma once
// The HUD winch toggle the camera's touch area consults: on, the next touch on the
// area arms the winch; off, it stows it.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace rb {

class WinchBtnKelo final : public Behaviour {
    RB_CLASS_DECL(WinchBtnKelo)
  public:
    static inline float alpha = 2.0f / 3.0f;
    static inline Ref<WinchBtnKelo> Instance;

    bool WinchTick = false;

    // UI: the toggle.
    void Btn_Winch();
    // Tints the registry's winch button off.
    static void TurnOffWinch();

    int countValue() const { return count; }

  protected:
    void OnFirstFrame() override;

  private:
    int count = 0;
};

}  // namespace rb
