#include "shell/new_behaviour_script.h"

#include "platform/core/bindings.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace rb {

RB_CLASS_DEF(NewBehaviourScript)
RB_BINDABLE(NewBehaviourScript, sCENElOAD);
RB_BINDABLE(NewBehaviourScript, Mode_Selection);

void NewBehaviourScript::sCENElOAD() {
    Engine::Current()->LoadScene(1);
}

void NewBehaviourScript::Mode_Selection(int mode) {
    // Keeps the first pick: an existing value is written back unchanged.
    Prefs::SetInt("Env", Prefs::GetInt("Env", mode));
}

}  // namespace rb
