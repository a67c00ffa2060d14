#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ShapeRenderer.h"

namespace engine {

// The shape's extent in its local units.
Rect shapeBounds(const Shape& shape);

// Signed distance from a local point to the shape's edge: negative inside.
float shapeDistance(const Shape& shape, Vec2 p);

// White pixels whose alpha is the shape's coverage, anti-aliased over `edgePixels`; the picture
// spans `area` (local units), rows from the top (largest y first).
void rasterizeShape(const Shape& shape, Rect area, int width, int height, std::vector<uint32_t>& argb,
                    float edgePixels = 1.0f);

}  // namespace engine
