// Shapes as geometry: the meshes made of them and the filler that draws them in software, held
// against the distance-field pictures the shapes have always been drawn from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRaster.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ShapeRaster.h"

using namespace engine;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// A picture of `w` x `h` black pixels to fill into.
struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width * height), kBlack) {}
    PixelTarget target() { return {px.data(), w, 0, 0, w, h}; }
    int red(int x, int y) const { return int(px[size_t(y * w + x)] >> 16 & 255); }
};

TEST(MeshRaster, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A square split along its diagonal, drawn at half strength: a pixel drawn twice would be
    // three quarters red, one left out black.
    Canvas c(20, 20);
    const std::vector<MeshVertex> square{{{2.3f, 3.1f}}, {{17.6f, 2.2f}}, {{16.9f, 17.4f}}, {{3.2f, 16.8f}}};
    const std::vector<int> halves{0, 1, 2, 0, 2, 3};
    fillMesh(c.target(), square, halves, {1, 0, 0, 0.5f});
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x) EXPECT_EQ(c.red(x, y), 128) << x << "," << y;
    EXPECT_EQ(c.red(1, 1), 0);
    EXPECT_EQ(c.red(18, 18), 0);
}

TEST(MeshRaster, APixelIsInsideWhenItsCentreIs) {
    struct Case {
        float x0, x1;  // a quad spanning these x, all rows
        int first, last;  // the columns it fills
    };
    for (const Case& k : {Case{2.0f, 5.0f, 2, 4}, Case{2.5f, 5.5f, 2, 4}, Case{2.51f, 5.49f, 3, 4},
                          Case{1.49f, 1.51f, 1, 1}, Case{1.51f, 1.6f, -1, -1}}) {
        Canvas c(8, 4);
        const std::vector<MeshVertex> quad{{{k.x0, 0}}, {{k.x1, 0}}, {{k.x1, 4}}, {{k.x0, 4}}};
        fillMesh(c.target(), quad, std::vector<int>{0, 1, 2, 0, 2, 3}, {1, 0, 0, 1});
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(c.red(x, 1), x >= k.first && x <= k.last ? 255 : 0) << k.x0 << ".." << k.x1 << " column " << x;
    }
}

TEST(MeshRaster, CoverageIsTakenBetweenTheCorners) {
    // Full at the left, none at the right: a ramp across.
    Canvas c(10, 2);
    const std::vector<MeshVertex> ramp{{{0, 0}, 1.0f}, {{10, 0}, 0.0f}, {{10, 2}, 0.0f}, {{0, 2}, 1.0f}};
    fillMesh(c.target(), ramp, std::vector<int>{0, 1, 2, 0, 2, 3}, {1, 0, 0, 1});
    for (int x = 0; x < 10; ++x) EXPECT_NEAR(c.red(x, 0), 255.0 * (1.0 - (x + 0.5) / 10.0), 1.0) << x;
    EXPECT_EQ(c.px[0] >> 24, 255u) << "the picture stays opaque";
}

TEST(MeshRaster, OnlyTheClipIsDrawnAndBadTrianglesAreSkipped) {
    Canvas c(10, 10);
    PixelTarget t = c.target();
    t.clipX0 = 3;
    t.clipY0 = 2;
    t.clipX1 = 6;
    t.clipY1 = 5;
    const std::vector<MeshVertex> big{{{-5, -5}}, {{30, -5}}, {{-5, 30}}, {{5, 5}}};
    fillMesh(t, big, std::vector<int>{0, 1, 2, 0, 1, 7, 3, 3, 3, 0, -1, 2}, {1, 0, 0, 1});
    int filled = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) filled += c.red(x, y) == 255;
    EXPECT_EQ(filled, 9);
    EXPECT_EQ(c.red(4, 3), 255);
}

// The mesh of a shape drawn with the filler, against the shape's distance-field picture over the
// same pixels: alike everywhere to a little, and on average to very little.
struct ShapeCase {
    std::string name;
    Shape shape;
    float degrees;  // turned by
};

class ShapeAsGeometry : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeAsGeometry, LooksAsItsPicture) {
    const ShapeCase& k = GetParam();
    constexpr int kSize = 96;
    constexpr float kPixelsPerUnit = 20.0f;  // the shapes are a few units across
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    ASSERT_TRUE(buildShapeMesh(k.shape, kPixelsPerUnit, vertices, indices));
    // Turned about the picture's centre, y up as in the world.
    const float a = k.degrees * kDegToRad;
    for (MeshVertex& v : vertices) {
        const Vec2 p = v.position;
        v.position = {kSize / 2.0f + kPixelsPerUnit * (p.x * std::cos(a) - p.y * std::sin(a)),
                      kSize / 2.0f - kPixelsPerUnit * (p.x * std::sin(a) + p.y * std::cos(a))};
    }
    Canvas drawn(kSize, kSize);
    fillMesh(drawn.target(), vertices, indices, {1, 0, 0, 1});
    // The picture of the shape turned the other way round the same centre: the same pixels.
    Shape turned = k.shape;
    const float half = kSize / 2.0f / kPixelsPerUnit;
    std::vector<uint32_t> picture(size_t(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p{(x + 0.5f) / kPixelsPerUnit - half, half - (y + 0.5f) / kPixelsPerUnit};
            const Vec2 local{p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
            picture[size_t(y * kSize + x)] =
                uint32_t(std::lround(clamp01(0.5f - shapeDistance(turned, local) * kPixelsPerUnit) * 255.0f));
        }
    double total = 0.0;
    int far = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int d = std::abs(drawn.red(x, y) - int(picture[size_t(y * kSize + x)]));
            far += d > 48;
            total += d;
        }
    // Where two edges meet (a corner, the tip of a pie) a pixel or two may differ more.
    EXPECT_LE(far, 4) << "pixels far from the shape's own";
    EXPECT_LT(total / (kSize * kSize), 1.5) << "on average";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeAsGeometry,
    ::testing::Values(ShapeCase{"ring", Shape::annulus(2.0f, 1.6f), 0.0f},
                      ShapeCase{"ringWithADoor", Shape::annulus(2.0f, 1.6f, {{90.0f, 30.0f}}), 17.0f},
                      ShapeCase{"gapsOverTheZeroLine", Shape::annulus(2.2f, 1.9f, {{350.0f, 40.0f}, {15.0f, 20.0f}}), 0.0f},
                      ShapeCase{"overlappingGaps", Shape::annulus(2.2f, 1.0f, {{100.0f, 40.0f}, {130.0f, 40.0f}}), 33.0f},
                      ShapeCase{"pie", Shape::annulus(2.0f, 0.0f, {{0.0f, 90.0f}}), 10.0f},
                      ShapeCase{"disc", Shape::circle(1.7f), 40.0f},
                      ShapeCase{"roundedBar", Shape::roundedRect({3.5f, 0.6f}, 0.2f), 30.0f},
                      ShapeCase{"squareCornered", Shape::roundedRect({2.0f, 1.0f}, 0.0f), 12.0f},
                      ShapeCase{"triangle", Shape::polygon({{-1.5f, -1.0f}, {1.5f, -1.2f}, {0.2f, 1.6f}}), 0.0f},
                      ShapeCase{"clockwisePentagon",
                                Shape::polygon({{0, 1.5f}, {1.4f, 0.4f}, {0.9f, -1.2f}, {-0.9f, -1.2f}, {-1.4f, 0.4f}}),
                                5.0f}),
    [](const auto& info) { return info.param.name; });

TEST(ShapeMesh, ABandThinnerThanAPixelIsFaintWithTheInkItHas) {
    Canvas c(96, 96);
    std::vector<MeshVertex> v;
    std::vector<int> i;
    const float outer = 2.0f, inner = 1.98f, pixelsPerUnit = 20.0f;  // 0.4 pixels across
    ASSERT_TRUE(buildShapeMesh(Shape::annulus(outer, inner), pixelsPerUnit, v, i));
    for (MeshVertex& m : v) m.position = {48.0f + m.position.x * pixelsPerUnit, 48.0f - m.position.y * pixelsPerUnit};
    fillMesh(c.target(), v, i, {1, 0, 0, 1});
    double ink = 0.0;
    int brightest = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            ink += c.red(x, y) / 255.0;
            brightest = std::max(brightest, c.red(x, y));
        }
    const double area = kPi * (outer * outer - inner * inner) * pixelsPerUnit * pixelsPerUnit;
    EXPECT_NEAR(ink, area, 0.1 * area);
    EXPECT_LT(brightest, 160) << "a faint line, not a pixel-wide one";
}

TEST(ShapeMesh, WhatCannotBeGeometryIsLeftToItsPicture) {
    std::vector<MeshVertex> v;
    std::vector<int> i;
    EXPECT_FALSE(buildShapeMesh(Shape::polygon({{0, 0}, {2, 0}, {1, 0.3f}, {2, 2}, {0, 2}}), 20.0f, v, i))
        << "a polygon that is not convex";
    EXPECT_FALSE(buildShapeMesh(Shape::annulus(2.0f, 1.0f, {{0.0f, 360.0f}}), 20.0f, v, i)) << "all gap";
    EXPECT_FALSE(buildShapeMesh(Shape::circle(0.0f), 20.0f, v, i));
    EXPECT_FALSE(buildShapeMesh(Shape::circle(1.0f), 0.0f, v, i));
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(i.empty());
}

}  // namespace
