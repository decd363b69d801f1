/*
 * Stores named, typed values in one map. The setters go through Slot, which creates a missing
 * parameter and refuses a wrong type; the plain getters go through Find, which neither creates nor
 * logs. Triggers keep their state in the same field as bools, and only the type check holds the
 * two apart.
 */
#include "platform/render/animator.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace rb {

namespace {
const char* TypeName(Animator::ParameterType t) {
    switch (t) {
        case Animator::ParameterType::Float:
            return "float";
        case Animator::ParameterType::Bool:
            return "bool";
        case Animator::ParameterType::Int:
            return "int";
        case Animator::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The map compares string_view directly, so a string is built only for a new name. The pointer
// stays valid while other names are added, since std::map nodes don't move.
Animator::Param* Animator::Slot(std::string_view name, ParameterType type) {
    auto it = params_.find(name);
    if (it == params_.end()) return &params_.emplace(std::string(name), Param{type}).first->second;
    if (it->second.type != type) {
        Log::Error(Cat(gameObject().Path(), ": animator parameter ", name, " is a ",
                       TypeName(it->second.type), ", not a ", TypeName(type)));
        return nullptr;
    }
    return &it->second;
}

// Null for an unknown name and a wrong type alike: after SetFloat("Speed", 3), GetInteger("Speed")
// is 0.
const Animator::Param* Animator::Find(std::string_view name, ParameterType type) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Slot(name, ParameterType::Float)) p->f = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Slot(name, ParameterType::Bool)) p->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Slot(name, ParameterType::Int)) p->i = value;
}
// Two sets before a ConsumeTrigger still give only one true from it.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Slot(name, ParameterType::Trigger)) p->b = true;
}
// A new name is created here, unset, so HasParameter is true afterwards.
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Slot(name, ParameterType::Trigger)) p->b = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Float);
    return p ? p->f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Bool);
    return p && p->b;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Int);
    return p ? p->i : 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Trigger);
    return p && p->b;
}
// Searches the map itself because it must write, which Find's const result forbids, and must not
// create unknown names as Slot would.
bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = params_.find(name);
    if (it == params_.end() || it->second.type != ParameterType::Trigger || !it->second.b)
        return false;
    it->second.b = false;
    return true;
}

bool Animator::HasParameter(std::string_view name) const {
    return params_.contains(name);
}

}  // namespace rb
