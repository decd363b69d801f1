#pragma once
// The mesh shader's variants. Each batch is drawn by a program built with only what
// its surface uses (lighting, shadows, terrain grain, water, reflections, clear coat,
// the scene's fog, haze and tone curve), because a software rasterizer runs both sides
// of every branch: one shader switched by uniforms would pay for shadows, water and
// varnish on every pixel of every surface.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/gl/gl_device.h"

namespace rb::gl {

struct MeshFeatures {
    bool lit = true;
    bool shadows = false;
    bool terrain = false;
    bool water = false;
    bool environment = false;  // the reflection cube map tints and mirrors
    bool gloss = false;        // mirrors the reflection (needs `environment`)
    bool clearCoat = false;
    int fog = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    bool toneMap = false;
    bool haze = false;

    std::uint32_t Key() const;
    // The "#define" lines the mesh shaders are built with.
    std::string Defines() const;
    // For the log: "mesh" and the features on, e.g. "mesh lit shadows fog 3".
    std::string Name() const;
};

class MeshPrograms {
  public:
    explicit MeshPrograms(Device& device) : device_(device) {}

    // The variant's program, built the first time it is asked for; null when it does
    // not build (the device logs why, once: a failed variant is not built again).
    // `fresh` says the program has not been used since the last NewView(), so the
    // view's uniforms must be set on it.
    Program* For(const MeshFeatures& features, bool& fresh);
    void NewView() { ++view_; }
    int built() const { return static_cast<int>(programs_.size()); }

  private:
    struct Entry {
        std::unique_ptr<Program> program;
        std::uint64_t view = 0;
    };
    Device& device_;
    std::unordered_map<std::uint32_t, Entry> programs_;
    std::uint64_t view_ = 1;
};

}  // namespace rb::gl
