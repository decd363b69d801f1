#pragma once
// What the device offers, as the splash screen's quality choice needs it. Query()
// asks the machine; the app's --device-memory, --device-gpu-memory and --device-cpus
// flags override single values so a run can pretend to be a smaller or larger phone.

#include <optional>

namespace rb {

struct DeviceOverrides {
    std::optional<int> systemMemoryMB;
    std::optional<int> graphicsMemoryMB;
    std::optional<int> processorCount;
};

struct DeviceInfo {
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;  // 0 when the machine does not say
    int processorCount = 1;

    static DeviceInfo Query();
    // Overrides below 0 (below 1 for processors) are logged and ignored.
    static DeviceInfo Query(const DeviceOverrides& overrides);

    // The one device game code reads. Queried on first use unless set before.
    static const DeviceInfo& Current();
    static void SetCurrent(const DeviceInfo& info);

    bool operator==(const DeviceInfo&) const = default;
};

}  // namespace rb
