/*
 * Keeps a material's values by property name and numbers each material with an id of its own. The
 * two main properties are routed to plain public fields, while other names go to one map per value
 * type. A read of an unset name gives a default instead of adding an entry. Each setter also
 * advances the version, even when the new value equals the old one.
 */
#include "platform/render/material.h"

#include <atomic>

namespace rb {

namespace {
std::atomic<std::uint64_t> g_nextMaterialId{1};
constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kMainTexture = "_MainTex";
}  // namespace

Material::Material(ShaderKind shaderKind, std::string materialName)
    : name(std::move(materialName)), shader(shaderKind), id_(g_nextMaterialId.fetch_add(1)) {
    // Kinds that blend start in a later queue than the header's 2000, and particles come later
    // still; a caller may overwrite the queue afterwards.
    if (shader == ShaderKind::Transparent || shader == ShaderKind::Water) renderQueue = 3000;
    if (shader == ShaderKind::Particle) renderQueue = 3100;
}

std::shared_ptr<Material> Material::Create(ShaderKind shaderKind, std::string materialName) {
    return std::make_shared<Material>(shaderKind, std::move(materialName));
}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor gives the copy a fresh id and restarts its version, so neither is copied.
    // The maps are duplicated, but the textures they point to stay shared. Copying renderQueue
    // replaces the kind's default with any custom value.
    auto copy = std::make_shared<Material>(shader, name);
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->mainTextureScale = mainTextureScale;
    copy->mainTextureOffset = mainTextureOffset;
    copy->renderQueue = renderQueue;
    copy->doubleSided = doubleSided;
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    copy->textures_ = textures_;
    return copy;
}

void Material::SetColor(std::string_view property, const Color& c) {
    ++version_;
    if (property == kMainColor) {
        color = c;
        return;
    }
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), c);
    else
        it->second = c;
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasColor(std::string_view property) const {
    // The main colour is a field and so counts as present even if nobody set it.
    return property == kMainColor || colors_.find(property) != colors_.end();
}

void Material::SetFloat(std::string_view property, float value) {
    ++version_;
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    ++version_;
    if (property == kMainTexture) {
        mainTexture = std::move(texture);
        return;
    }
    auto it = textures_.find(property);
    if (it == textures_.end())
        textures_.emplace(std::string(property), std::move(texture));
    else
        it->second = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == kMainTexture) return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace rb
