#pragma once
// Reading back what was drawn and writing it out as a PNG (stb_image_write).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/gl/gl_api.h"

namespace rb::gl {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, as image files have it
};

// The framebuffer's pixels (`width` x `height` from the bottom-left corner).
Image ReadPixels(GLuint framebuffer, int width, int height);
// False (logged) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace rb::gl
