#pragma once
// Sorting a device into a graphics class by its memory and processors.

#include <functional>

namespace rb {

struct DeviceClass {
    int qualityIndex;  // stored as "QualityIndex"
    int qualityLevel;  // the preset applied
};

// `processorCount` is asked only for the middle memory band.
DeviceClass ClassifyDevice(int systemMemoryMB, int graphicsMemoryMB,
                           const std::function<int()>& processorCount);

}  // namespace rb
