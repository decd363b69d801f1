#pragma once
// The OpenGL functions: through libepoxy on desktop (3.3 core or ES 3.0, picked at run
// time), straight from the WebGL 2 headers in the browser build, which has ES 3.0 only.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

namespace rb::gl {
inline bool IsDesktopGl() {
    return false;
}
}  // namespace rb::gl

// The desktop-only call the backend picks at run time is never made there.
inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<GLfloat>(depth));
}
#else
#include <epoxy/gl.h>

namespace rb::gl {
inline bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}
}  // namespace rb::gl
#endif
