#pragma once
// A texture as the scene model refers to it. Until the renderer lands this is only a
// placeholder: an id the renderer will map to its texture, and the pixel size that
// "native size" layout needs. Id 0 means no texture (widgets draw their plain colour).

#include <cstdint>

namespace rb {

struct TextureHandle {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

}  // namespace rb
