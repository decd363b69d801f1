#pragma once
// The parameters an animation controller reads: named floats, bools, integers and
// triggers that game code sets (the drone's rotors, a driver's steering pose). The
// controller itself is the content's business; this holds the values.
//
//   animator->SetFloat("Speed", v);
//   animator->SetBool("Open", true);
//
// Parameters come to exist when first set. Reading one that was never set gives 0 or
// false. A name keeps the type it was first set with; setting it as another type is
// logged and ignored, as a controller would refuse it.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace rb {

class Animator : public Component {
    RB_CLASS(Animator)
  public:
    enum class ParameterType { Float, Bool, Int, Trigger };

    float speed = 1;

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Whether the trigger is set; ConsumeTrigger also resets it (what a controller does
    // when it takes the transition).
    bool GetTrigger(std::string_view name) const;
    bool ConsumeTrigger(std::string_view name);

    bool HasParameter(std::string_view name) const;
    std::size_t parameterCount() const { return params_.size(); }

  private:
    struct Param {
        ParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    Param* Slot(std::string_view name, ParameterType type);
    const Param* Find(std::string_view name, ParameterType type) const;

    std::map<std::string, Param, std::less<>> params_;
};

}  // namespace rb
