#pragma once
// Renderers that stand still (MeshRenderer::standsStill), filed by where they stand
// in square cells of the ground plane, one grid per engine. A view tests a cell's box
// once and walks its renderers only when the box can be seen or can shadow the view,
// so thousands of pickups out of sight cost a few box tests a frame. A renderer whose
// object moves is told by its transform and filed again before the next view.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/bounds.h"

namespace rb {

class Engine;
class MeshRenderer;

class RendererGrid {
  public:
    static constexpr float kCellSize = 16;  // metres

    // A cell's sphere holds the sphere around each of its renderers' world boxes (it
    // grows as they are filed and starts afresh when the cell empties), so a view that
    // cannot see it or be shadowed from it could see none of them.
    struct Cell {
        Vec3 center{0, 0, 0};
        float radius = 0;
        float largest = 0;  // the largest renderer's radius: how tall a shadow can be
        std::vector<MeshRenderer*> renderers;
    };

    // The grid of an engine, or null while it has no standing renderer.
    static RendererGrid* Find(const Engine& engine);
    // A renderer turned active / inactive (or destroyed).
    static void Add(MeshRenderer& r);
    static void Remove(MeshRenderer& r);

    // Files again the renderers that moved since the last call.
    void Refile();
    const std::vector<Cell>& cells() const { return cells_; }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry final : TransformListener {
        RendererGrid* grid = nullptr;
        MeshRenderer* renderer = nullptr;
        int cell = -1;  // -1: waiting to be filed
        std::size_t slot = 0;
        void WorldPoseChanged() override;
    };

    void File(Entry& e);
    void Unfile(Entry& e);

    std::unordered_map<MeshRenderer*, std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::int64_t, int> cellAt_;  // cell key -> index in cells_
    std::vector<Cell> cells_;
    std::vector<Entry*> moved_;
};

}  // namespace rb
