#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// An arc left out of an annulus: centre angle and width in degrees (counter-clockwise from +x).
struct ArcGap {
    float centerDegrees = 0.0f;
    float widthDegrees = 0.0f;
    bool operator==(const ArcGap&) const = default;
};

// The program's own art: flat shapes with smooth edges, in the object's local units.
struct Shape {
    enum class Kind { Circle, Annulus, RoundedRect, Polygon };
    Kind kind = Kind::Circle;
    float radius = 0.5f;          // Circle, Annulus (outer)
    float innerRadius = 0.25f;    // Annulus
    std::vector<ArcGap> gaps;     // Annulus
    Vec2 size{1.0f, 1.0f};        // RoundedRect
    float cornerRadius = 0.1f;    // RoundedRect
    std::vector<Vec2> points;     // Polygon, convex or not, counter-clockwise
    bool operator==(const Shape&) const = default;

    static Shape circle(float radius);
    static Shape annulus(float outer, float inner, std::vector<ArcGap> gaps = {});
    static Shape roundedRect(Vec2 size, float cornerRadius);
    static Shape polygon(std::vector<Vec2> points);
};

class ShapeRenderer : public Renderer {
public:
    const Shape& shape() const { return shape_; }
    void setShape(Shape shape);
    uint64_t version() const { return version_; }

private:
    Shape shape_;
    uint64_t version_ = 1;
};

}  // namespace engine
