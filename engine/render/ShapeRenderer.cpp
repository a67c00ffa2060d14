/*
 * Builds shapes kind by kind, leaving the fields a kind does not use at their defaults, and lets a
 * renderer swap its shape while counting the changes.
 */
#include "engine/render/ShapeRenderer.h"

#include <utility>

namespace engine {

Shape Shape::circle(float radius) {
    Shape s;
    s.kind = Kind::Circle;
    s.radius = radius;
    return s;
}

Shape Shape::annulus(float outer, float inner, std::vector<ArcGap> gaps) {
    Shape s;
    s.kind = Kind::Annulus;
    s.radius = outer;
    s.innerRadius = inner;
    s.gaps = std::move(gaps);
    return s;
}

Shape Shape::roundedRect(Vec2 size, float cornerRadius) {
    Shape s;
    s.kind = Kind::RoundedRect;
    s.size = size;
    s.cornerRadius = cornerRadius;
    return s;
}

Shape Shape::polygon(std::vector<Vec2> points) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    return s;
}

void ShapeRenderer::setShape(Shape shape) {
    // An equal shape leaves the version alone, so setting the same one repeatedly does not look
    // like a change.
    if (shape == shape_) return;
    shape_ = std::move(shape);
    ++version_;
}

}  // namespace engine
