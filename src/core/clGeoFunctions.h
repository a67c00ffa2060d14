#pragma once

#include "engine/scene/Math.h"

// Small 2D geometry tests. Angles in degrees, counter-clockwise.
class clGeoFunctions {
public:
    static engine::Vec2 mRotate(float RotAng, float x, float y);
    static engine::Vec2 mRotate(float RotAng, float x, float y, float ox, float oy);
    // Edges excluded.
    static bool mPointInRect(float aPx, float aPy, float aX, float aY, float aWidth, float aHeight);
    // Edge included.
    static bool mPointInCircle(float pX, float pY, float cX, float cY, float cR);
    // Inside or on an edge, for either winding.
    static bool mPointInTriangle(float Px, float Py, float x1, float y1, float x2, float y2, float x3, float y3);

private:
    static int mOrientation(float x1, float y1, float x2, float y2, float Px, float Py);
};
