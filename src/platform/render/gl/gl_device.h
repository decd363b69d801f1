#pragma once
// What the OpenGL scene and UI backends share on one context: whether it is OpenGL ES,
// shader building (one source for both: "#version 330 core" or "#version 300 es" is put
// in front), the uploads of textures made in code, default textures, and the debug
// build's error checks. Make it after the context is current, on the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/gl/gl_api.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture.h"

namespace rb::gl {

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    bool ok() const { return id_ != 0; }
    // -1 (and every glUniform call then ignored) when the shader does not use it.
    GLint Uniform(const char* name);

  private:
    friend class Device;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

class Device {
  public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool gles() const { return gles_; }
    int maxSamples() const { return maxSamples_; }
    // A rasterizer on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): every sample
    // of multisampling is paid for in full there.
    bool softwareRaster() const { return softwareRaster_; }
    // Compiles and links, with `defines` (whole "#define" lines) after the version line
    // of both stages; a failure is logged with the driver's message and gives a program
    // that is not ok().
    std::unique_ptr<Program> Build(const char* name, const char* vertex, const char* fragment,
                                   std::string_view defines = {});

    // The GL texture for a texture made in code, uploaded now if it is new or changed.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture, TextureQuality quality);
    // Drops uploads of textures nobody holds any more (call once a frame).
    void Collect();
    GLuint whiteTexture() const { return white_; }
    GLuint greyCubemap() const { return greyCube_; }

    // Logs every pending GL error with `where`; counts them. Debug builds only (a
    // release build checks nothing, as glGetError stalls some phone drivers).
    static void Check(const char* where);
    static int errorCount();

  private:
    struct Upload {
        std::weak_ptr<Texture> owner;
        GLuint name = 0;
        std::uint64_t version = 0;
        TextureQuality quality = TextureQuality::Full;
    };
    void Fill(const Texture& texture, TextureQuality quality, GLuint name);
    std::unordered_map<std::uint64_t, Upload> uploads_;
    bool gles_ = false;
    int maxSamples_ = 0;
    bool softwareRaster_ = false;
    GLuint white_ = 0;
    GLuint greyCube_ = 0;
};

}  // namespace rb::gl
