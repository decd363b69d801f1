#pragma once
// The parts of a vehicle that its controller runs: engine, transmission,
// differentials, brakes, steering and the modules. They are plain objects owned by
// the controller (not scene components), listed in its component list.
//
// Each part can be switched off and on "as by its parent": a part disabled that way
// does nothing until enabled again, and keeps its state (revs, gear, fuel) meanwhile.
// It can also be switched off on its own (SetEnabledSelf); it then runs only while
// both flags are on. LoadState reads the part's entry of the controller's state
// settings (by name).

#include <string>
#include <utility>
#include <vector>

namespace rb {

class VehicleController;

// What each part starts as; the controller's state settings hold one entry per part.
struct VehicleComponentState {
    std::string name;
    bool enabled = true;
};
struct VehicleStateSettings {
    std::vector<VehicleComponentState> components;
    // The entry named `name`, or null.
    const VehicleComponentState* Find(const std::string& name) const;
};

class VehicleComponent {
  public:
    explicit VehicleComponent(std::string name) : name_(std::move(name)) {}
    virtual ~VehicleComponent() = default;
    VehicleComponent(const VehicleComponent&) = delete;
    VehicleComponent& operator=(const VehicleComponent&) = delete;

    const std::string& name() const { return name_; }
    VehicleController* controller() const { return controller_; }
    void SetController(VehicleController* controller) { controller_ = controller; }

    void DisableByParent() { enabledByParent_ = false; }
    void EnableByParent() { enabledByParent_ = true; }
    bool enabledByParent() const { return enabledByParent_; }
    bool enabledSelf() const { return enabledSelf_; }
    void SetEnabledSelf(bool value) { enabledSelf_ = value; }
    bool isActive() const { return enabledByParent_ && enabledSelf_; }

    // Reads this part's entry of the state settings (absent: unchanged).
    virtual void LoadState(const VehicleStateSettings& settings);

  private:
    std::string name_;
    VehicleController* controller_ = nullptr;
    bool enabledByParent_ = true;
    bool enabledSelf_ = true;
};

}  // namespace rb
