#pragma once

#include "engine/scene/Math.h"
#include "src/platform/ads/clAdViews.h"

// Where the house adverts lie on a screen of w x h pixels, in GUI pixels (origin top-left). Sizes
// are given in a unit of a tenth of the screen's width, but never more than a 3:4 screen of the
// same height would give, so that every part fits from 9:20 phones to 3:4 tablets.
class clHouseAdsLayout {
public:
    struct stBanner {
        engine::Rect pStrip, pIcon, pTitle, pLine, pPlay, pTag;
    };
    struct stCard {
        engine::Rect pTitle, pRings, pLines, pPlay, pClose, pTag, pReward;
    };
    struct stDialog {
        engine::Rect pPanel, pTitle, pBody, pAgree, pDisagree, pHint;
    };

    static float mUnit(float aWidth, float aHeight);
    // A view of that size at that position: the full-width strip of cBANNER_HEIGHT_FRACTION of the
    // screen's height, or the 300:250 medium rectangle.
    static engine::Rect mView(enAdSize aSize, enAdPosition aPosition, float aWidth, float aHeight);
    // The parts of a banner strip (or of a medium rectangle, which shows the same) in `aView`.
    static stBanner mBanner(engine::Rect aView);
    static stCard mCard(float aWidth, float aHeight);
    static stDialog mDialog(float aWidth, float aHeight);
    static bool mContains(engine::Rect aRect, engine::Vec2 aPoint);
};
