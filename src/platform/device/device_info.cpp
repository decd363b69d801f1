/*
 * Gathers the device's memory and processor figures from the probes, lets valid overrides replace
 * single values, and keeps one shared DeviceInfo for later readers. Current fills that slot on
 * first use, so a SetCurrent made earlier avoids the probing.
 */
#include "platform/device/device_info.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/device/device_probe.h"

namespace rb {
namespace {

std::optional<DeviceInfo>& CurrentSlot() {
    static std::optional<DeviceInfo> current;
    return current;
}

// Leaves the probed value in place when there is no override or it is too small: a processor count
// of 0 is below the least of 1, so it is logged and dropped.
void Apply(const std::optional<int>& value, const char* what, int least, int& field) {
    if (!value) return;
    if (*value < least) {
        Log::Error(Cat("ignoring device override ", what, " ", *value, ": below ", least));
        return;
    }
    field = *value;
}

}  // namespace

DeviceInfo DeviceInfo::Query() {
    DeviceInfo info;
    info.systemMemoryMB = device_probe::SystemMemoryMB();
    // Only some drivers (amdgpu) tell video memory through sysfs. The windowed build
    // can refine this from the GL driver once a context exists.
    info.graphicsMemoryMB = device_probe::GraphicsMemoryMB("/sys/class/drm");
    info.processorCount = device_probe::ProcessorCount();
    return info;
}

DeviceInfo DeviceInfo::Query(const DeviceOverrides& overrides) {
    DeviceInfo info = Query();
    Apply(overrides.systemMemoryMB, "system memory MB", 0, info.systemMemoryMB);
    Apply(overrides.graphicsMemoryMB, "graphics memory MB", 0, info.graphicsMemoryMB);
    Apply(overrides.processorCount, "processor count", 1, info.processorCount);
    return info;
}

const DeviceInfo& DeviceInfo::Current() {
    std::optional<DeviceInfo>& slot = CurrentSlot();
    if (!slot) slot = Query();
    return *slot;
}

void DeviceInfo::SetCurrent(const DeviceInfo& info) {
    // Overwrites the same slot, so references returned earlier by Current() see the new values.
    CurrentSlot() = info;
}

}  // namespace rb
