/*
 * Rotates points and tests them against rectangles, circles and triangles, using only the
 * arguments, with no stored state. The pivot form of mRotate builds on the origin form, and the
 * triangle test combines three calls to mOrientation. Comparisons are exact, with no tolerance for
 * rounding.
 */
#include "src/core/clGeoFunctions.h"

#include <cmath>

engine::Vec2 clGeoFunctions::mRotate(float RotAng, float x, float y) {
    const float r = RotAng * engine::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // With y pointing up, (1, 0) turned by 90 degrees becomes (0, 1), apart from rounding.
    return {c * x - s * y, c * y + s * x};
}

engine::Vec2 clGeoFunctions::mRotate(float RotAng, float x, float y, float ox, float oy) {
    // The pivot is moved to the origin, then added back: (3, 2) about (2, 2) by 90 degrees goes
    // through (1, 0) and (0, 1) to (2, 3).
    const engine::Vec2 turned = mRotate(RotAng, x - ox, y - oy);
    return {turned.x + ox, turned.y + oy};
}

bool clGeoFunctions::mPointInRect(float aPx, float aPy, float aX, float aY, float aWidth, float aHeight) {
    // Strict comparisons mean that a width or height of zero or less contains no point.
    return aX < aPx && aPx < aX + aWidth && aY < aPy && aPy < aY + aHeight;
}

bool clGeoFunctions::mPointInCircle(float pX, float pY, float cX, float cY, float cR) {
    const float dx = pX - cX;
    const float dy = pY - cY;
    // Comparing squares avoids a square root; it also makes a negative radius act like its
    // positive value.
    return dx * dx + dy * dy <= cR * cR;
}

int clGeoFunctions::mOrientation(float x1, float y1, float x2, float y2, float Px, float Py) {
    const float cross = (x2 - x1) * (Py - y1) - (y2 - y1) * (Px - x1);
    // The difference of the two tests is 1, 0 or -1: 1 when P lies counter-clockwise of the line
    // from point 1 to point 2, 0 when it lies on it. For (0, 0) to (2, 0) and P (1, 1) the cross
    // product is 2, giving 1.
    return (cross > 0.0f) - (cross < 0.0f);
}

bool clGeoFunctions::mPointInTriangle(float Px, float Py, float x1, float y1, float x2, float y2,
                                      float x3, float y3) {
    const int a = mOrientation(x1, y1, x2, y2, Px, Py);
    const int b = mOrientation(x2, y2, x3, y3, Px, Py);
    const int c = mOrientation(x3, y3, x1, y1, Px, Py);
    const bool anyPositive = a > 0 || b > 0 || c > 0;
    const bool anyNegative = a < 0 || b < 0 || c < 0;
    // An inside point has the same sign for all three edges, whichever the winding; a zero agrees
    // with both signs, which lets edges and corners in. The corners must span an area: if all
    // three coincide, every sign is 0 and any point is accepted.
    return !(anyPositive && anyNegative);
}
