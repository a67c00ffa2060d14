/*
 * Computes every rectangle of the house adverts from the screen size alone, with no stored state,
 * so drawing and hit testing get equal results from equal input. Most sizes are multiples of one
 * unit, while banner parts scale with the height of their strip.
 */
#include "src/platform/ads/clHouseAdsLayout.h"

#include <algorithm>
#include <cmath>

using engine::Rect;

namespace {

// A rectangle of size w x h centred on (cx, cy).
Rect centred(float cx, float cy, float w, float h) { return {cx - 0.5f * w, cy - 0.5f * h, w, h}; }

}  // namespace

// A 1080 x 2400 screen gives 108; a 2000 x 1000 one is limited by its height and gives 75.
float clHouseAdsLayout::mUnit(float aWidth, float aHeight) { return std::min(aWidth, 0.75f * aHeight) / 10.0f; }

Rect clHouseAdsLayout::mView(enAdSize aSize, enAdPosition aPosition, float aWidth, float aHeight) {
    Rect view;
    if (aSize == enAdSize::SmartBanner) {
        const float h = std::round(cBANNER_HEIGHT_FRACTION * aHeight);
        view = {0.0f, 0.0f, aWidth, h};
    } else {
        const float w = 8.0f * mUnit(aWidth, aHeight);
        // On 1080 x 2400 this is 864 x 720 at x 108; centred, its y is 840.
        view = {0.5f * (aWidth - w), 0.0f, w, std::round(w * 250.0f / 300.0f)};
        view.x = std::round(view.x);
    }
    view.y = aPosition == enAdPosition::Bottom ? aHeight - view.height : std::round(0.5f * (aHeight - view.height));
    return view;
}

clHouseAdsLayout::stBanner clHouseAdsLayout::mBanner(Rect aView) {
    // Laid out on the strip's height; a medium rectangle gets the strip's layout across its middle.
    const float h = std::min(aView.height, 0.2f * aView.width);
    // A 1080 x 192 strip keeps h = 192, while an 864 x 720 rectangle gets h = 172.8, starting
    // 273.6 below its top.
    const float top = aView.y + 0.5f * (aView.height - h);
    const float mid = top + 0.5f * h;
    stBanner b;
    b.pStrip = aView;
    b.pIcon = centred(aView.x + 0.88f * h, mid, 0.78f * h, 0.78f * h);
    const float textLeft = b.pIcon.xMax() + 0.25f * h;
    b.pPlay = centred(aView.xMax() - 0.3f * h - 0.95f * h, mid, 1.9f * h, 0.56f * h);
    // What is left is the view's width less 3.92 h. As h is at most a fifth of the width, the text
    // keeps about 1.08 h or more.
    const float textWidth = std::max(0.0f, b.pPlay.x - 0.2f * h - textLeft);
    b.pTitle = {textLeft, top + 0.12f * h, textWidth, 0.44f * h};
    b.pLine = {textLeft, top + 0.56f * h, textWidth, 0.32f * h};
    // Placed from the view's own corner, not from the centred band.
    b.pTag = {aView.x + 0.07f * h, aView.y + 0.07f * h, 0.38f * h, 0.22f * h};
    return b;
}

clHouseAdsLayout::stCard clHouseAdsLayout::mCard(float aWidth, float aHeight) {
    const float u = mUnit(aWidth, aHeight);
    const float cx = 0.5f * aWidth;
    stCard c;
    c.pClose = {aWidth - 0.45f * u - 1.1f * u, 0.45f * u, 1.1f * u, 1.1f * u};
    c.pTag = {0.45f * u, 0.45f * u + 0.3f * u, 1.0f * u, 0.5f * u};
    // Tag, reward text and close button share a centre line one unit below the top.
    c.pReward = centred(cx, c.pClose.y + 0.5f * c.pClose.height, 5.0f * u, 0.8f * u);
    c.pTitle = centred(cx, 0.17f * aHeight, 9.0f * u, 1.5f * u);
    // The height limit matters on wide screens: at 3:4 it leaves room for the play button, which
    // ends at about 0.97 of the height.
    const float rings = std::min(8.4f * u, 0.44f * aHeight);
    c.pRings = centred(cx, 0.47f * aHeight, rings, rings);
    c.pLines = centred(cx, c.pRings.yMax() + 1.3f * u, 9.0f * u, 1.6f * u);
    c.pPlay = {cx - 2.5f * u, c.pLines.yMax() + 0.4f * u, 5.0f * u, 1.2f * u};
    return c;
}

clHouseAdsLayout::stDialog clHouseAdsLayout::mDialog(float aWidth, float aHeight) {
    const float u = mUnit(aWidth, aHeight);
    stDialog d;
    d.pPanel = centred(0.5f * aWidth, 0.5f * aHeight, 8.8f * u, 8.6f * u);
    const float x = d.pPanel.x + 0.5f * u;
    const float w = d.pPanel.width - 1.0f * u;
    float y = d.pPanel.y + 0.5f * u;
    // Each call moves y on, so the order of the calls is the order on screen. Rows and gaps add up
    // to 7.65 units and must fit the panel's 8.6 with its 0.5 margin.
    const auto next = [&](float height, float gapAfter) {
        const Rect r{x, y, w, height};
        y += height + gapAfter;
        return r;
    };
    d.pTitle = next(0.9f * u, 0.2f * u);
    d.pBody = next(2.7f * u, 0.35f * u);
    d.pAgree = next(1.15f * u, 0.3f * u);
    d.pDisagree = next(1.15f * u, 0.2f * u);
    d.pHint = next(0.7f * u, 0.0f);
    return d;
}

bool clHouseAdsLayout::mContains(Rect aRect, engine::Vec2 aPoint) {
    // Right and lower edges are excluded, so touching rectangles never share a point.
    return aPoint.x >= aRect.xMin() && aPoint.x < aRect.xMax() && aPoint.y >= aRect.yMin() && aPoint.y < aRect.yMax();
}
