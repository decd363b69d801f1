/*
 * Makes Hit and Ping bindable by name, for AddPersistent.
 */
#include "ui_test_support.h"

namespace rb::ui::testing {
RB_BINDABLE(UiTarget, Hit);
RB_BINDABLE(UiTarget, Ping);
}  // namespace rb::ui::testing
