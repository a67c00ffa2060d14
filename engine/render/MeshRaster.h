#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/Math.h"

namespace engine {

// A corner of a flat-coloured triangle mesh: where it lies on the screen (pixels, origin
// top-left) and how much of the mesh's colour it takes, 0 to 1. A smooth edge is a strip one
// pixel wide whose outer corners take none.
struct MeshVertex {
    Vec2 position;
    float coverage = 1.0f;
};

// 32-bit pixels in memory, 0xAARRGGBB, rows `pitch` pixels apart; only the clip rectangle
// (half-open, in pixels) is drawn.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// Fills the triangles of a mesh (three indices each) in one colour, blended over the pixels by
// each pixel's coverage, taken between its triangle's corners. A pixel belongs to a triangle when
// its centre does, centres on a left or top edge included and on a right or bottom edge not, so
// that triangles sharing an edge cover each pixel of it once. Opaque parts are written, not
// blended. Indices out of range are skipped.
void fillMesh(const PixelTarget& target, std::span<const MeshVertex> vertices, std::span<const int> indices,
              Color color);

}  // namespace engine
