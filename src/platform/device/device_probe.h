#pragma once
// The pieces of DeviceInfo::Query() that read the system's own files, with the file
// or folder as an argument so they can be checked against made-up contents.

#include <filesystem>
#include <optional>
#include <string_view>

namespace rb::device_probe {

// MemTotal of a /proc/meminfo text, in MB.
std::optional<int> MemTotalMB(std::string_view meminfo);

// The largest video memory a card under a /sys/class/drm folder reports (cards whose
// driver exposes device/mem_info_vram_total), in MB; 0 when none does.
int GraphicsMemoryMB(const std::filesystem::path& drmFolder);

// Physical memory in MB: sysconf, else /proc/meminfo; 0 when neither tells.
int SystemMemoryMB();
// At least 1.
int ProcessorCount();

}  // namespace rb::device_probe
