#include "platform/render/gl/screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace rb::gl {

Image ReadPixels(GLuint framebuffer, int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    const auto row = static_cast<std::size_t>(width) * 4;
    img.rgba.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL reads bottom row first: turn the rows over in place, one row of scratch, so a
    // screenshot holds one picture's worth of memory and not two.
    std::vector<std::uint8_t> scratch(row);
    for (int y = 0, z = height - 1; y < z; ++y, --z) {
        std::uint8_t* a = img.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = img.rgba.data() + static_cast<std::size_t>(z) * row;
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
    // The window's alpha means nothing on screen; keep the file opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        Log::Error(Cat("cannot write the screenshot ", path.string()));
        return false;
    }
    return true;
}

}  // namespace rb::gl
