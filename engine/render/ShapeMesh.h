#pragma once

#include <vector>

#include "engine/render/MeshRaster.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

// A shape as triangles in its local units, for drawing as geometry: its inside at full coverage
// and, along every edge, a strip one screen pixel wide that fades to nothing outwards, for the
// smooth edge. `pixelsPerUnit` is how many screen pixels one local unit spans. An annulus is
// its band only, its gaps left out; circles, rounded rectangles and convex polygons are fans.
// False, and nothing made, for a polygon that is not convex or a shape with nothing to draw.
bool buildShapeMesh(const Shape& shape, float pixelsPerUnit, std::vector<MeshVertex>& vertices,
                    std::vector<int>& indices);

}  // namespace engine
