/*
 * Picks the shader program for a set of surface features. The features are packed into a key, and
 * the first request for a key builds the mesh shader with matching defines; later requests reuse
 * the entry, failed builds included.
 */
#include "platform/render/gl/mesh_programs.h"

#include <utility>

#include "platform/render/gl/shaders.h"

namespace rb::gl {

// Nine flags, one bit each, then two bits of fog. Lit and shadows with fog 3 gives 384 << 2 | 3 =
// 1539. A new feature must enter both the key and Defines, or different variants would share one
// program.
std::uint32_t MeshFeatures::Key() const {
    std::uint32_t k = 0;
    for (bool b : {lit, shadows, terrain, water, environment, gloss, clearCoat, toneMap, haze})
        k = k << 1 | (b ? 1u : 0u);
    return k << 2 | static_cast<std::uint32_t>(fog & 3);
}

std::string MeshFeatures::Defines() const {
    std::string d;
    auto define = [&](const char* name, int value) {
        d += "#define ";
        d += name;
        d += ' ';
        d += std::to_string(value);
        d += '\n';
    };
    define("RB_LIT", lit);
    define("RB_SHADOWS", shadows);
    define("RB_TERRAIN", terrain);
    define("RB_WATER", water);
    define("RB_ENVIRONMENT", environment);
    define("RB_GLOSS", gloss);
    define("RB_CLEAR_COAT", clearCoat);
    define("RB_FOG", fog & 3);
    define("RB_TONE_MAP", toneMap);
    define("RB_HAZE", haze);
    return d;
}

std::string MeshFeatures::Name() const {
    std::string n = "mesh";
    const std::pair<bool, const char*> on[] = {
        {lit, " lit"},        {shadows, " shadows"},     {terrain, " terrain"},
        {water, " water"},    {environment, " reflect"}, {gloss, " gloss"},
        {clearCoat, " coat"}, {toneMap, " tone"},        {haze, " haze"}};
    for (const auto& [flag, name] : on)
        if (flag) n += name;
    if (fog) n += " fog " + std::to_string(fog);
    return n;
}

Program* MeshPrograms::For(const MeshFeatures& features, bool& fresh) {
    auto [it, built] = programs_.try_emplace(features.Key());
    Entry& e = it->second;
    if (built)
        e.program = device_.Build(features.Name().c_str(), shaders::kMeshVertex,
                                  shaders::kMeshFragment, features.Defines());
    if (!e.program->ok()) return nullptr;
    // Entries start at view 0 and the counter at 1, so a new program is always fresh. On failure
    // `fresh` is left untouched.
    fresh = e.view != view_;
    e.view = view_;
    return e.program.get();
}

}  // namespace rb::gl
