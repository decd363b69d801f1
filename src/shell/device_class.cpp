#include "shell/device_class.h"

namespace rb {

DeviceClass ClassifyDevice(int systemMemoryMB, int graphicsMemoryMB,
                           const std::function<int()>& processorCount) {
    // Summed in 64 bits: absurd override values must not wrap into another class.
    const long long sum = static_cast<long long>(systemMemoryMB) + graphicsMemoryMB;
    if (sum > 4000) return {2, 2};
    if (sum > 3000) return {1, 1};
    if (sum <= 1000) return {0, 0};
    // Enough cores but little memory: remember "MEDIUM" yet render at the low preset.
    if (processorCount() > 2) return {1, 0};
    return {0, 0};
}

}  // namespace rb
