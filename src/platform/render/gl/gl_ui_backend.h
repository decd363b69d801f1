#pragma once
// Draws the UI draw list on the window's framebuffer: one streamed vertex buffer, one
// draw per command, alpha blended, no depth. The font atlas is an 8-bit coverage
// texture, uploaded again whenever new glyphs were baked into it.

#include <memory>

#include "platform/render/gl/gl_device.h"
#include "platform/render/ui_draw/ui_overlay.h"

namespace rb::gl {

class GlUiBackend : public ui::UiBackend {
  public:
    explicit GlUiBackend(Device& device);
    ~GlUiBackend() override;

    void Draw(const ui::UiDrawList& list, ui::FontAtlas& atlas, Vec2 screen) override;
    GLuint screenFramebuffer = 0;

  private:
    Device& device_;
    std::unique_ptr<Program> program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint atlasTexture_ = 0;
    std::uint64_t atlasVersion_ = 0;
};

}  // namespace rb::gl
