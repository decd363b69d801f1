#pragma once
// A square terrain made in code: height samples and the texture layer of each sample,
// centred on its object. Sample (x, z) sits at local (x * cell - half, h, z * cell -
// half), the layout the TerrainCollider and TerrainTextures of the object use.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

class GameObject;

struct TerrainGrid {
    static constexpr int kSamples = 129;  // per side: 128 cells
    static constexpr float kCell = 4.0f;  // metres per cell: 512 m across
    static constexpr float kHalf = (kSamples - 1) * kCell * 0.5f;
    // Cars stay inside |x|, |z| <= kDrivable (local); walls stand just outside.
    static constexpr float kDrivable = 220.0f;

    TerrainGrid();

    std::vector<float> heights;        // heights[z * kSamples + x]
    std::vector<std::uint8_t> layers;  // TerrainLayer of each sample

    static Vec2 SamplePosition(int x, int z) { return {x * kCell - kHalf, z * kCell - kHalf}; }
    float& Height(int x, int z) { return heights[static_cast<std::size_t>(z) * kSamples + x]; }
    float Height(int x, int z) const { return heights[static_cast<std::size_t>(z) * kSamples + x]; }
    std::uint8_t& Layer(int x, int z) { return layers[static_cast<std::size_t>(z) * kSamples + x]; }

    // Bilinear height at a local point (clamped to the grid).
    float HeightAt(float x, float z) const;
    // Rise per metre at a sample (central differences).
    float Slope(int x, int z) const;
    // Flattens a round pad to the height at its centre: flat within `radius`, blended
    // back to the ground over `falloff` metres. Pads are where cars are placed, so the
    // ground there is exactly the pad height whatever way the cells are split.
    void FlattenPad(Vec2 centre, float radius, float falloff);
    // Adds a round hill: `height` at the centre, its sides easing to nothing at
    // `radius` (steepest, about 1.54 × height / radius, a third of the way out).
    void RaiseHill(Vec2 centre, float radius, float height);
    // Sets the layer of every sample within `radius` of `centre`.
    void PaintDisc(Vec2 centre, float radius, int layer);
};

// Adds the terrain object (TerrainCollider, TerrainTextures, MeshRenderer with vertex
// colours from `layerColors`, indexed by layer) under `parent`.
GameObject* MakeTerrainObject(GameObject& parent, std::string name, const TerrainGrid& grid,
                              const std::vector<Color>& layerColors, std::uint32_t seed);

}  // namespace rb
