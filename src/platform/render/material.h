#pragma once
// A material: which shader draws it and the values that shader reads, by name.
//
// The main colour is the property "_Color": `color` and GetColor("_Color") are one
// value. "_BaseColor" is a second, separate colour that the lit and unlit shaders
// multiply in as well (white by default), so code written against either name tints
// the surface; paint code sets one and leaves the other white. The main texture is
// "_MainTex" in the same way.
//
// Lit materials read "_Glossiness" (the reflection's share) and "_ClearCoat" (0 .. 1:
// a varnish over the paint, a sharp sun highlight and the sky at grazing angles).
//
// Water materials read "_WaveTime" (seconds: the ripples move with it).
//
// Sky materials read "_SkyTint" (cube-map sky) or "_TopColor", "_HorizonColor",
// "_BottomColor" (gradient sky), "_Tex" (the sky's cube map) and "_Exposure".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace rb {

enum class ShaderKind {
    Lit,          // sun, ambient, shadows, fog, the reflection tint
    Unlit,        // colour and texture only (still fogged)
    Transparent,  // lit, alpha blended, drawn after the opaque ones back to front
    SkyGradient,  // three-colour sky
    SkyCubemap,   // a cube map sky
    Particle,     // additive-free alpha billboards and lines, vertex colours
    // Lit ground with procedural detail in world space: each vertex's UV is not a
    // texture coordinate but its layer's roughness (x, 0 smooth .. 1 coarse) and grain
    // size (y, noise cycles per metre), blended between vertices like its colour.
    Terrain,
    // Still water: blended like Transparent, with ripples moving by "_WaveTime"
    // (seconds), the sky mirrored at grazing angles and the sun's glint.
    Water,
};

class Material {
  public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit,
                                            std::string name = {});
    // A copy with its own property values (so a per-car paint does not repaint others).
    std::shared_ptr<Material> Clone() const;

    std::string name;
    ShaderKind shader;
    Color color = Color::White();          // "_Color"
    std::shared_ptr<Texture> mainTexture;  // "_MainTex"
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};
    // Lower draws first among equal shaders; the renderer sorts opaque batches by it.
    int renderQueue = 2000;
    bool doubleSided = false;

    void SetColor(std::string_view property, const Color& c);
    // An unset colour reads white, as an unset shader colour does.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0) const;

    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;

    // Moves whenever a property changes; backends that cache uniforms compare it.
    std::uint64_t version() const { return version_; }
    // Unique for the run: batches are keyed by it.
    std::uint64_t id() const { return id_; }

  private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rb
