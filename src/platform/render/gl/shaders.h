#pragma once
// The backends' shader sources, without the #version line (gl::Device adds the one the
// context needs). Only what GLSL 3.30 and GLSL ES 3.00 both have: layout locations on
// inputs and outputs, no uniform locations, no texture gathers, no geometry stages.

namespace rb::gl::shaders {

// Meshes, instanced: the object-to-world matrix comes per instance in locations 4-7.
extern const char* const kMeshVertex;
// Lit, unlit and transparent surfaces (uLit picks), with fog, the sun's shadow map and
// the reflection cube map's tint.
extern const char* const kMeshFragment;
// Depth only, for the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen triangle at the far plane: gradient or cube-map sky.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Lines and particles, already in world space with vertex colours.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
// The resolved scene onto the window with edges smoothed (after kSkyVertex): the
// anti-aliasing where multisampling costs too much.
extern const char* const kEdgeFragment;
// The UI: screen pixels, vertex colours, a texture or the font atlas's coverage.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rb::gl::shaders
