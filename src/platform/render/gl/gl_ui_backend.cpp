/*
 * Draws a finished UI draw list over the window in one pass. The constructor records the vertex
 * layout once in a vertex array; each Draw then refreshes the glyph atlas if its version moved,
 * streams all vertices and indices, and issues one indexed draw per command in list order, so
 * later commands cover earlier ones. Depth testing and culling are left off afterwards, so whoever
 * draws next must set what it needs.
 */
#include "platform/render/gl/gl_ui_backend.h"

#include <cstddef>

#include "platform/render/gl/shaders.h"

namespace rb::gl {

GlUiBackend::GlUiBackend(Device& device) : device_(device) {
    program_ = device_.Build("ui", shaders::kUiVertex, shaders::kUiFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // The attribute pointers below take whichever array buffer is bound at the time of the call,
    // and the index buffer binding is stored in the vertex array itself. Both buffers must be
    // bound after the vertex array and before the pointers.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ui::UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalized on the way in: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ui::UiVertex, color)));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    device_.Check("creating the UI backend");
}

GlUiBackend::~GlUiBackend() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &atlasTexture_);
}

void GlUiBackend::Draw(const ui::UiDrawList& list, ui::FontAtlas& atlas, Vec2 screen) {
    drawCalls = 0;
    if (!program_->ok()) return;
    if (atlasVersion_ != atlas.version()) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // Atlas rows are one byte per pixel with no padding. With an alignment of 4, a width of
        // 510 would be read as rows of 512 bytes and the glyphs would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasVersion_ = atlas.version();
    }
    // Done before the test for an empty list, so the window's framebuffer and viewport are set
    // even when there is nothing to draw.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    if (list.commands.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    glUniform2f(program_->Uniform("uScreen"), screen.x, screen.y);
    glUniform1i(program_->Uniform("uTexture"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const ui::UiDrawCommand& c : list.commands) {
        const bool coverage = !c.texture;
        // TextureFor may upload and bind textures itself; as an argument it finishes before this
        // bind, so the right texture ends up on unit 0.
        glBindTexture(GL_TEXTURE_2D, coverage
                                         ? atlasTexture_
                                         : device_.TextureFor(c.texture, TextureQuality::Full));
        glUniform1i(program_->Uniform("uCoverage"), coverage ? 1 : 0);
        // The offset is in bytes: a command starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(c.firstIndex * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    device_.Check("drawing the UI");
}

}  // namespace rb::gl
