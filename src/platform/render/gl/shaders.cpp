/*
 * Holds the GLSL text of the renderer's programs as string constants, in pairs of a vertex and a
 * fragment stage that meet through variables of the same name. No string has a version line:
 * Device::Build adds it, with any defines, before compiling. The shared tone and haze functions
 * are joined in as a neighbouring literal, so they are compiled anew within each program that
 * includes them. Attribute locations and uniform names are the contract with the C++ side; a
 * uniform name that matches nothing gives location -1 and is ignored silently, so rename both
 * sides together.
 */
#include "platform/render/gl/shaders.h"

namespace rb::gl::shaders {

// Shared by every scene shader, so the sky, haze and surfaces meet in one curve: a
// filmic fit that lifts the mid tones and rolls highlights off instead of clipping them.
// The haze is the air's own distance fade, apart from the scene's fog. A mesh variant
// says whether it tones and hazes (RB_TONE_MAP, RB_HAZE); the sky and particles ask
// uToneMap.
#define RB_SCENE_COMMON                                                                       \
    "uniform float uToneExposure;\n"                                                          \
    "uniform vec4 uHaze;\n"                                                                   \
    "#ifndef RB_TONE_MAP\n"                                                                   \
    "uniform int uToneMap;\n"                                                                 \
    "#define RB_TONE_ON (uToneMap != 0)\n"                                                    \
    "#else\n"                                                                                 \
    "#define RB_TONE_ON (RB_TONE_MAP != 0)\n"                                                 \
    "#endif\n"                                                                                \
    "vec3 ToneMap(vec3 c) {\n"                                                                \
    "    if (!RB_TONE_ON) return c;\n"                                                        \
    "    c *= uToneExposure;\n"                                                               \
    "    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);\n" \
    "}\n"                                                                                     \
    "vec3 Haze(vec3 c, float distance) {\n"                                                   \
    "    float k = uHaze.a * distance;\n"                                                     \
    "    return mix(uHaze.rgb, c, exp(-k * k));\n"                                            \
    "}\n"

// The mesh shaders are built per variant with RB_LIT, RB_SHADOWS, RB_TERRAIN, RB_WATER,
// RB_ENVIRONMENT, RB_GLOSS, RB_CLEAR_COAT, RB_FOG (0 none, 1 linear, 2 exponential, 3
// squared), RB_TONE_MAP and RB_HAZE all defined (gl::MeshFeatures writes them).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if RB_SHADOWS
uniform mat4 uLightViewProjection;
// The sun's box is orthographic, so the shadow map's coordinates run linearly across a
// triangle: worked out here once a vertex instead of once a pixel. The normal comes
// along in the same space for the receivers' offset.
out vec3 vShadow;
out vec3 vShadowNormal;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Scale is near uniform on everything the game draws, so the model's own 3x3 part
    // turns normals well enough (normalized in the fragment stage).
    vNormal = mat3(model) * aNormal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
#if RB_SHADOWS
    vShadow = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    vShadowNormal = mat3(uLightViewProjection) * vNormal * 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uBaseColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform float uEnvironmentIntensity;
uniform float uGlossiness;
uniform float uClearCoat;
uniform samplerCube uEnvironment;

#if RB_SHADOWS
in vec3 vShadow;
in vec3 vShadowNormal;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowNormalOffset;
uniform float uShadowDepthBias;
// Receivers are tested a little off their surface, along their normal, by as much as
// the surface's depth can change over the filter's texels (more the more it turns
// from the sun), plus a fixed quarter texel: enough that a lit surface never shadows
// itself, little enough that a shadow still meets the foot of what casts it.
// `alongNormal` turns vShadowNormal into the shading normal's metres (its sign and
// one over its length).
float SunVisibility(vec3 n, float alongNormal) {
    float facing = clamp(dot(n, -uSunDirection), 0.0, 1.0);
    float turned = sqrt(1.0 - facing * facing);
    vec3 p = vShadow + vShadowNormal * (alongNormal * uShadowNormalOffset * turned);
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float d = p.z - uShadowDepthBias;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, d));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, d));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, d));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, d));
    return mix(1.0, s * 0.25, uShadowStrength);
}
#else
float SunVisibility(vec3 n, float alongNormal) { return 1.0; }
#endif

float FogVisibility(float distance) {
#if RB_FOG == 1
    return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#elif RB_FOG == 2
    return exp(-uFogParams.z * distance);
#elif RB_FOG == 3
    float k = uFogParams.z * distance;
    return exp(-k * k);
#else
    return 1.0;
#endif
}

vec3 Environment(vec3 direction) {
#if RB_ENVIRONMENT
    return texture(uEnvironment, direction).rgb * 2.0 * uEnvironmentIntensity;
#else
    return vec3(1.0);
#endif
}

uniform sampler2D uDetail;
)" RB_SCENE_COMMON R"(
// Ground detail: the vertex UV carries how rough the layer is (x) and how coarse its
// grain (y, cycles per metre); the tiling noise's two octaves shade the albedo.
vec3 TerrainDetail(vec3 albedo) {
    float grain = vUv.x, scale = max(vUv.y, 0.05);
    vec2 n = texture(uDetail, vWorld.xz * (scale / 8.0)).rg - 0.5;
    return albedo * (1.0 + grain * (n.r * 1.1 + n.g * 0.9));
}

uniform float uWaveTime;
// Water: two layers of the same tiling noise drifting apart tilt the surface into
// ripples; the sky shows in it at grazing angles, the body colour looking down.
vec3 WaterNormal() {
    vec2 a = texture(uDetail, vWorld.xz * 0.045 + vec2(0.011, 0.007) * uWaveTime).rg - 0.5;
    vec2 b = texture(uDetail, vWorld.xz * 0.11 - vec2(0.009, -0.014) * uWaveTime).rg - 0.5;
    vec2 slope = (a + b) * 0.16;
    return normalize(vec3(slope.x, 1.0, slope.y));
}

vec4 Water(vec4 albedo, float alongNormal) {
    vec3 n = WaterNormal();
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float fresnel = 0.03 + 0.97 * pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
    vec3 r = reflect(-toEye, n);
    // The horizon's colour is the fog's; higher up, the sky's light.
    vec3 sky = mix(uFogColor, uAmbient * 1.6, clamp(r.y * 1.5, 0.0, 1.0)) * Environment(r);
    float sun = SunVisibility(n, alongNormal);
    float facing = max(dot(n, -uSunDirection), 0.0);
    vec3 body = albedo.rgb * (uAmbient + uSunColor * facing * sun * 0.5);
    float glint = pow(max(dot(n, normalize(toEye - uSunDirection)), 0.0), 300.0) * sun;
    return vec4(mix(body, sky, fresnel) + uSunColor * glint, mix(albedo.a, 1.0, fresnel));
}

void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor * uBaseColor * vColor;
#if RB_TERRAIN
    albedo.rgb = TerrainDetail(albedo.rgb);
#endif
    vec3 rgb = albedo.rgb;
#if RB_WATER || RB_LIT
    float alongNormal = (gl_FrontFacing ? 1.0 : -1.0) / max(length(vNormal), 1e-6);
#endif
#if RB_WATER
    albedo = Water(albedo, alongNormal);
    rgb = albedo.rgb;
#elif RB_LIT
    vec3 n = vNormal * alongNormal;
    float facing = max(dot(n, -uSunDirection), 0.0);
    float sun = SunVisibility(n, alongNormal);
    // Sky light from above, light bounced off the ground from below; the reflection cube
    // map tints it (mid grey leaves it as it is).
    vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5) * Environment(n);
    rgb = albedo.rgb * (ambient + uSunColor * facing * sun);
#if RB_GLOSS || RB_CLEAR_COAT
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 mirrored = Environment(reflect(-toEye, n));
#endif
#if RB_GLOSS
    rgb += mirrored * uGlossiness * 0.25;
#endif
#if RB_CLEAR_COAT
    // A varnish over the paint: a tight sun highlight and the sky at grazing angles.
    vec3 h = normalize(toEye - uSunDirection);
    float spec = pow(max(dot(n, h), 0.0), 120.0) * facing * sun;
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
    vec3 sky = RB_ENVIRONMENT != 0 ? mirrored : uAmbient * 2.0;
    rgb += uClearCoat * (uSunColor * spec * 1.5 + sky * fresnel * 0.35);
#endif
#endif
#if RB_FOG != 0 || RB_HAZE
    float distance = length(uCameraPosition - vWorld);
    rgb = mix(uFogColor, rgb, FogVisibility(distance));
#if RB_HAZE
    rgb = Haze(rgb, distance);
#endif
#endif
    fragColor = vec4(ToneMap(rgb), albedo.a);
}
)";

// Places instances in the sun's view with the same model columns at locations 4 to 7 as the mesh
// shader, so one instance layout serves both. The position must be worked out as kMeshVertex does
// it: that shader looks up the map with the same matrix, moved from the -1 to 1 range of clip
// space into 0 to 1. If one changes alone, shadows come loose from what casts them. Normals, UVs
// and colours are not read, so their attributes need not be enabled for this pass.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the rasterizer writes depth by itself and this pass has no colour output. The
// stage must still exist, as Build gives up unless both stages compile. No texture is read and
// nothing is discarded, so a surface with see-through texels casts the shadow of its whole
// triangles.
const char* const kShadowFragment = R"(
void main() {}
)";

// Makes a triangle larger than the screen from the vertex number alone: (-1, -1), (3, -1) and (-1,
// 3). Clipping leaves exactly the screen, where vNdc runs from -1 to 1, and unlike two triangles
// there is no diagonal along which pixels are shaded twice. Draw three vertices; no vertex buffer
// is read, though a core profile still wants a vertex array bound. Depth comes out as 1.0, the far
// plane, so against a buffer cleared to 1.0 a depth test must also accept equal values.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns each pixel back into a world direction. The unprojected point is used as a direction from
// the origin, so the matrix should carry the camera's rotation and not its position. A cube map's
// tint is doubled, so a tint of 0.5 at exposure 1 leaves it unchanged. The gradient follows a
// square root: a height of 0.25 is already halfway from horizon to top, and the sign is split off
// first because pow is undefined for negative bases. Five degrees from the sun, the tight disc
// term has fallen to about 0.03 while the wide glow keeps about 0.96.
const char* const kSkyFragment = R"(
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform int uCubemap;
uniform samplerCube uSky;
uniform vec4 uTint;
uniform float uExposure;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
)" RB_SCENE_COMMON R"(void main() {
    vec4 w = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w);
    vec3 c;
    if (uCubemap == 1) {
        c = texture(uSky, dir).rgb * uTint.rgb * 2.0 * uExposure;
    } else {
        float h = dir.y;
        c = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.5)) : mix(uHorizon, uBottom, pow(-h, 0.5));
        float sun = max(dot(dir, -uSunDirection), 0.0);
        c += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.15);
        c *= uExposure;
    }
    fragColor = vec4(ToneMap(c), 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix and vWorld is simply the input,
// which the fragment stage needs for its distance to the camera. The locations 0, 2 and 3 carry
// the same things as in kMeshVertex; 1 is skipped, as there is no normal and no lighting here.
// Moving an attribute means changing the vertex layout set up on the C++ side as well.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kDynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uRound;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
)" RB_SCENE_COMMON R"(void main() {
    vec4 c = vColor * uColor * texture(uMainTex, vUv);
    if (uRound == 1) c.a *= smoothstep(1.0, 0.5, length(vUv * 2.0 - 1.0));
    float d = length(uCameraPosition - vWorld);
    float fog = 1.0;
    if (uFogMode == 1) fog = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    if (uFogMode == 2) fog = exp(-uFogParams.z * d);
    if (uFogMode == 3) { float k = uFogParams.z * d; fog = exp(-k * k); }
    fragColor = vec4(ToneMap(Haze(mix(uFogColor, c.rgb, fog), d)), c.a);
}
)";

// The scene target onto the window through a luma edge filter: where the four
// diagonal neighbours say a pixel sits on an edge, it is blended along the edge from
// two and four taps; flat pixels pass as they are. Samples the target with its own
// texel size, so it scales to the window in the same pass (RB_SAME_SIZE 0), or reads
// the pixel and its neighbours unfiltered where the two sizes are the same
// (RB_SAME_SIZE 1): a software rasterizer pays for filtering on every tap. Drawn with
// the sky's full-screen triangle.
const char* const kEdgeFragment = R"(
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
#if RB_SAME_SIZE
// The target is the window's size: the pixel and its neighbours are whole texels, read
// without filtering (held inside the target at its borders, as the filtered taps are).
vec3 Tap(vec2 uv, ivec2 offset) {
    ivec2 texel = clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), textureSize(uScene, 0) - 1);
    return texelFetch(uScene, texel, 0).rgb;
}
#else
vec3 Tap(vec2 uv, ivec2 offset) { return texture(uScene, uv + vec2(offset) * uTexel).rgb; }
#endif
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 m = Tap(uv, ivec2(0, 0));
    float lm = Luma(m);
    float nw = Luma(Tap(uv, ivec2(-1, 1)));
    float ne = Luma(Tap(uv, ivec2(1, 1)));
    float sw = Luma(Tap(uv, ivec2(-1, -1)));
    float se = Luma(Tap(uv, ivec2(1, -1)));
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    // At right angles to the luma gradient, so the blend runs along the edge.
    vec2 dir = vec2((nw + ne) - (sw + se), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / 6.0).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uScene, uv - dir * 0.5).rgb +
                               texture(uScene, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// Maps UI positions, in the same units as uScreen, to clip space: with a width of 1280, x = 320
// becomes 320 / 1280 * 2 - 1 = -0.5. Nothing is flipped, so y = 0 is the bottom edge of the window
// and y grows upwards. The depth of 0 plays no part, since the UI backend turns the depth test off
// and relies on draw order. uScreen must not be zero in either direction, as it is divided by.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An atlas texel has one channel and samples as (r, 0, 0, 1), which used directly would give red,
// solid boxes. With uCoverage at 1 the red channel moves into alpha over white, so the vertex
// colour decides the hue: coverage 0.5 with a vertex alpha of 0.8 gives 0.4. Otherwise the texture
// is used as a picture tinted by the vertex colour. Colour is not multiplied by alpha here, which
// is what the backend's blend factors expect. The scene's tone curve is not applied, so UI colours
// keep the values they were given.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uCoverage;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
}
)";

}  // namespace rb::gl::shaders
