#pragma once
// Bullet's internal-edge data of a height field (which triangle edges are smooth, so
// wheels and bodies slide over them instead of catching), built once per shape for
// the process. Building it visits every triangle's neighbourhood and is the dearest
// part of a terrain's set-up; maps are fixed, so each reload of a scene and each
// terrain shown again reuses the data built the first time.
//
// Shapes are told apart by everything the data depends on: the sample grid, every
// height, the height range and the scaling. A hit hands back the same data Bullet
// would build, so contacts over internal edges do not change.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"

class btHeightfieldTerrainShape;
struct btTriangleInfoMap;

namespace rb {

class TerrainEdges {
  public:
    // The internal-edge data of `shape` (built from `heights`, columns × rows, scaled
    // by `scaling`), set on the shape. Kept alive by the returned pointer and, for a
    // few of the latest shapes, by the cache.
    static std::shared_ptr<btTriangleInfoMap> For(btHeightfieldTerrainShape& shape, int columns,
                                                  int rows, const std::vector<float>& heights,
                                                  const Vec3& scaling);

    // How many times the data was built (not found) since the process started.
    static std::size_t builds();
    // Forgets every kept shape (for tests that need a cold start).
    static void Clear();
};

}  // namespace rb
