/*
 * Groups each engine's mesh renderers into square cells on the x-z plane, keeping a centre and
 * radius per cell. Add only queues a renderer; Refile places the queued ones by their current
 * world bounds. When a filed renderer's transform reports a change, its entry leaves the cell and
 * joins the queue again, so a moved renderer is in no cell until the next Refile.
 */
#include "platform/render/renderer_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace rb {

namespace {

std::unordered_map<const Engine*, std::unique_ptr<RendererGrid>>& Grids() {
    static std::unordered_map<const Engine*, std::unique_ptr<RendererGrid>> grids;
    return grids;
}

// Packs the x index into the high 32 bits and the z index into the low 32; the mask stops the sign
// bits of a negative z from disturbing x. A quotient of -0.5 floors to -1, where a plain cast
// would merge it into cell 0.
std::int64_t CellKey(const Vec3& at) {
    const auto cx = static_cast<std::int64_t>(std::floor(at.x / RendererGrid::kCellSize));
    const auto cz = static_cast<std::int64_t>(std::floor(at.z / RendererGrid::kCellSize));
    return (cx << 32) ^ (cz & 0xFFFFFFFF);
}

}  // namespace

RendererGrid* RendererGrid::Find(const Engine& engine) {
    auto& grids = Grids();
    const auto it = grids.find(&engine);
    return it == grids.end() ? nullptr : it->second.get();
}

void RendererGrid::Add(MeshRenderer& r) {
    auto& slot = Grids()[&r.gameObject().scene().engine()];
    if (!slot) slot = std::make_unique<RendererGrid>();
    RendererGrid& grid = *slot;
    auto [it, fresh] = grid.entries_.try_emplace(&r);
    // Adding a renderer twice leaves its entry and its single listener as they are.
    if (!fresh) return;
    it->second = std::make_unique<Entry>();
    Entry& e = *it->second;
    e.grid = &grid;
    e.renderer = &r;
    r.gameObject().transform().AddListener(&e);
    grid.moved_.push_back(&e);
}

void RendererGrid::Remove(MeshRenderer& r) {
    auto& grids = Grids();
    for (auto g = grids.begin(); g != grids.end(); ++g) {
        RendererGrid& grid = *g->second;
        const auto it = grid.entries_.find(&r);
        if (it == grid.entries_.end()) continue;
        Entry& e = *it->second;
        // The transform and moved_ hold raw pointers to the entry, so both must let go before the
        // erase destroys it.
        r.gameObject().transform().RemoveListener(&e);
        if (e.cell >= 0) grid.Unfile(e);
        std::erase(grid.moved_, &e);
        grid.entries_.erase(it);
        // Erasing the grid invalidates both g and grid, so the loop must not continue.
        if (grid.entries_.empty()) grids.erase(g);
        return;
    }
}

void RendererGrid::Entry::WorldPoseChanged() {
    if (cell < 0) return;  // already waiting
    grid->Unfile(*this);
    grid->moved_.push_back(this);
}

void RendererGrid::Refile() {
    for (Entry* e : moved_) File(*e);
    moved_.clear();
}

void RendererGrid::File(Entry& e) {
    const Bounds wb = e.renderer->worldBounds();  // reads the pose: the next move tells us
    const float r = glm::length(wb.extents);
    auto [it, fresh] = cellAt_.try_emplace(CellKey(wb.center), static_cast<int>(cells_.size()));
    if (fresh) cells_.emplace_back();
    Cell& c = cells_[static_cast<std::size_t>(it->second)];
    // Unfile leaves centre and radius untouched, so an emptied cell starts over from its next
    // renderer.
    if (c.renderers.empty()) {
        c.center = wb.center;
        c.radius = c.largest = r;
    } else {
        // The smallest sphere around the cell's and this one.
        const float d = glm::length(wb.center - c.center);
        if (d + r > c.radius) {
            const float grown = (c.radius + d + r) * 0.5f;
            if (d > 0) c.center += (wb.center - c.center) * ((grown - c.radius) / d);
            c.radius = grown;
        }
        c.largest = std::max(c.largest, r);
    }
    e.cell = it->second;
    e.slot = c.renderers.size();
    c.renderers.push_back(e.renderer);
}

void RendererGrid::Unfile(Entry& e) {
    Cell& c = cells_[static_cast<std::size_t>(e.cell)];
    // Swap-remove: the renderer that takes the slot learns its new place.
    MeshRenderer* last = c.renderers.back();
    c.renderers[e.slot] = last;
    c.renderers.pop_back();
    if (last != e.renderer) entries_.at(last)->slot = e.slot;
    e.cell = -1;
}

}  // namespace rb
