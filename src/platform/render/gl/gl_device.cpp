/*
 * Turns shader sources and textures held on the CPU into GL objects and keeps track of them for
 * the drawing code. Build puts the version line and defines in front of both stages, compiles and
 * links them, and hands back a Program whose id stays 0 on failure. TextureFor finds an upload by
 * texture id, has Fill send the pixels when version or quality differ from the last upload, and
 * Collect deletes uploads whose texture has died. Constructors, destructors and lookups call GL
 * directly, so the context must be current for them and must outlive these objects.
 */
#include "platform/render/gl/gl_device.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace rb::gl {

namespace {
// One count for the whole process, as Check is static and belongs to no single Device. It stays 0
// in builds with NDEBUG, where Check does nothing.
int g_errors = 0;

// The length GL reports includes the closing null, and it may be 0 when there is no log. At least
// one byte is therefore allocated, and trailing nulls and newlines are trimmed, so an empty log
// comes back as an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint Compile(GLenum type, const std::string& source, const char* name) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error(Cat("shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                       " does not compile: ", InfoLog(s, false)));
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// Asks the driver once per name and remembers the answer, -1 included, so a uniform the shader
// does not use costs no second query. Locations hold for one link only; this works because Build
// links a program once, before anyone can ask.
GLint Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

Device::Device() {
    gles_ = !IsDesktopGl();
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return s ? s : "?";
    };
    Log::Info(Cat("OpenGL ", text(GL_VERSION), " on ", text(GL_RENDERER)));
    const std::string renderer = text(GL_RENDERER);
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(cpu) != std::string::npos) softwareRaster_ = true;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mip levels. With only level 0 uploaded the texture
    // would be incomplete and would not sample as white, so a filter without mips is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &greyCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, greyCube_);
    // Mid grey: an environment tint that leaves the ambient light as it is.
    const std::uint8_t grey[4] = {128, 128, 128, 255};
    for (int f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, 1, 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, grey);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Check("creating the default textures");
}

Device::~Device() {
    for (auto& [id, up] : uploads_) glDeleteTextures(1, &up.name);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &greyCube_);
}

std::unique_ptr<Program> Device::Build(const char* name, const char* vertex, const char* fragment,
                                       std::string_view defines) {
    // GLSL wants the version line before any other code, so the sources carry none and the defines
    // follow it. ES fragment shaders have no default precision for floats or for shadow samplers,
    // hence the two extra lines there.
    const std::string prelude = std::string(gles_ ? "#version 300 es\nprecision highp float;\n"
                                                    "precision highp sampler2DShadow;\n"
                                                  : "#version 330 core\n") +
                                std::string(defines);
    auto program = std::make_unique<Program>();
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude + vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + fragment, name);
    // Both stages have been compiled by now, so one run logs the errors of both. The stage that
    // did compile is deleted here, as no program will own it.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return program;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion and goes away with its program, so these
    // calls are right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error(Cat("shader ", name, " does not link: ", InfoLog(p, true)));
        glDeleteProgram(p);
        return program;
    }
    program->id_ = p;
    return program;
}

void Device::Fill(const Texture& texture, TextureQuality quality, GLuint name) {
    const bool cube = texture.kind() == TextureKind::Cubemap;
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glBindTexture(target, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (cube) {
        const auto& c = static_cast<const Cubemap&>(texture);
        // GL numbers its face targets in the order +X, -X, +Y, -Y, +Z, -Z, and f is simply added
        // to the first, so Cubemap::Face has to count in that same order.
        for (int f = 0; f < Cubemap::kFaceCount; ++f)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, c.size(), c.size(), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, c.face(static_cast<Cubemap::Face>(f)).data());
    } else {
        const auto& t = static_cast<const Texture2D&>(texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels32().data());
    }
    const bool mips = texture.mipmaps || texture.filterMode == FilterMode::Trilinear;
    if (mips) glGenerateMipmap(target);
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (texture.filterMode == FilterMode::Point) {
        minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
    } else if (mips) {
        minFilter = texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    const GLint wrap = texture.wrapMode == WrapMode::Repeat && !cube ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    // Lower texture qualities skip the top mip levels, as a phone with little memory
    // would load them.
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, mips ? static_cast<int>(quality) : 0);
}

GLuint Device::TextureFor(const std::shared_ptr<Texture>& texture, TextureQuality quality) {
    if (!texture) return white_;
    // The id alone finds the entry and its owner is not compared, so two living textures must not
    // share an id. The owner is a weak pointer: the cache does not keep a texture alive.
    Upload& up = uploads_[texture->id()];
    if (!up.name) {
        glGenTextures(1, &up.name);
        up.owner = texture;
        up.version = 0;
    }
    // An entry remembers one version and one quality. A texture asked for at two qualities in turn
    // is therefore sent again at each change.
    if (up.version != texture->version() || up.quality != quality) {
        Fill(*texture, quality, up.name);
        up.version = texture->version();
        up.quality = quality;
        // A picture that can be painted again need not stay on the CPU as well.
        if (texture->kind() == TextureKind::Texture2D)
            static_cast<Texture2D&>(*texture).DropPixels();
    }
    return up.name;
}

void Device::Collect() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            // Erasing gives the next entry, so the iterator is stepped by hand only in the other
            // branch.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void Device::Check(const char* where) {
#ifndef NDEBUG
    // GL can hold several error flags and returns one per call, so this reads until none is left.
    // Otherwise an old error would be blamed on a later place.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        ++g_errors;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", e);
        Log::Error(Cat("GL error ", code, " after ", where));
    }
#else
    (void)where;
#endif
}

int Device::errorCount() {
    return g_errors;
}

}  // namespace rb::gl
