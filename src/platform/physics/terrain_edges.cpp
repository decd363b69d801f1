/*
 * Hands out Bullet's edge map for a height field, building it only when a small process-wide list
 * has none for the same data. A lookup filters by hash, then compares grid, scaling and heights in
 * full. A hit moves to the back of the list and a miss is appended there, so the front entry,
 * unused longest, is dropped first.
 */
#include "platform/physics/terrain_edges.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rb {

namespace {

// The game has four maps; a few more shapes than that would only hold memory.
constexpr std::size_t kKept = 4;

struct Kept {
    std::uint64_t hash = 0;
    int columns = 0, rows = 0;
    Vec3 scaling{0};
    std::vector<float> heights;
    std::shared_ptr<btTriangleInfoMap> edges;
};

struct Cache {
    std::vector<Kept> kept;  // latest use last
    std::size_t builds = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// FNV-1a over the bytes that decide the data; equal shapes are still compared in full.
std::uint64_t Hash(int columns, int rows, const std::vector<float>& heights, const Vec3& scaling) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&columns, sizeof columns);
    mix(&rows, sizeof rows);
    mix(&scaling, sizeof scaling);
    mix(heights.data(), heights.size() * sizeof(float));
    return h;
}

// Compares bytes, as Hash does: 0.0 and -0.0 count as different, and a NaN equals its own bit
// pattern.
bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

std::shared_ptr<btTriangleInfoMap> TerrainEdges::For(btHeightfieldTerrainShape& shape, int columns,
                                                     int rows, const std::vector<float>& heights,
                                                     const Vec3& scaling) {
    Cache& cache = TheCache();
    const std::uint64_t hash = Hash(columns, rows, heights, scaling);
    for (auto it = cache.kept.begin(); it != cache.kept.end(); ++it) {
        if (it->hash != hash || it->columns != columns || it->rows != rows ||
            !SameBits(it->scaling, scaling) || it->heights.size() != heights.size() ||
            std::memcmp(it->heights.data(), heights.data(), heights.size() * sizeof(float)) != 0)
            continue;
        // Copied before the rotate, after which `it` refers to another entry: a hit on B in A B C
        // D leaves A C D B.
        std::shared_ptr<btTriangleInfoMap> edges = it->edges;
        std::rotate(it, it + 1, cache.kept.end());
        // The shape stores a bare pointer, so the caller must hold the returned one for as long as
        // the shape uses it.
        shape.setTriangleInfoMap(edges.get());
        return edges;
    }
    auto edges = std::make_shared<btTriangleInfoMap>();
    // Bullet sets the map on the shape itself here, so only the hit path does it by hand.
    btGenerateInternalEdgeInfo(&shape, edges.get());
    ++cache.builds;
    if (cache.kept.size() >= kKept) cache.kept.erase(cache.kept.begin());
    cache.kept.push_back({hash, columns, rows, scaling, heights, edges});
    return edges;
}

std::size_t TerrainEdges::builds() {
    return TheCache().builds;
}

void TerrainEdges::Clear() {
    TheCache().kept.clear();
}

}  // namespace rb
