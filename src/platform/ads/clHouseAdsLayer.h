#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

class clHouseBannerView;
class clLocalAdService;

// The local advertising service on screen: draws its banners, its full-screen card and its
// consent dialog in the GUI pass over everything, claims the screen areas it draws so that a
// touch there reaches only the adverts, and turns the player's taps into the service's events.
// Its frame step is also where the service's callbacks and events are delivered.
class clHouseAdsLayer : public engine::Behaviour {
public:
    // Over the fades (-10) and every other drawing of the GUI pass.
    static constexpr int cGUI_DEPTH = -100;

    // The adverts' look, set by the template.
    struct stLook {
        engine::Color pBannerColor{0.165f, 0.153f, 0.165f, 1.0f};
        engine::Color pCardColor{0.118f, 0.482f, 0.467f, 1.0f};
        engine::Color pPanelColor{0.980f, 0.969f, 0.945f, 1.0f};
        engine::Color pInkColor{0.165f, 0.153f, 0.165f, 1.0f};
        engine::Color pInkSoftColor{0.361f, 0.349f, 0.373f, 1.0f};
        engine::Color pLightTextColor{0.980f, 0.969f, 0.945f, 1.0f};
        engine::Color pSoftTextColor{0.565f, 0.573f, 0.631f, 1.0f};
        engine::Color pAccentColor{0.980f, 0.420f, 0.345f, 1.0f};
        engine::Color pAccentLipColor{0.780f, 0.294f, 0.243f, 1.0f};
        engine::Color pMutedColor{0.565f, 0.573f, 0.631f, 1.0f};
        engine::Color pMutedLipColor{0.420f, 0.427f, 0.482f, 1.0f};
        engine::Color pTagColor{0.180f, 0.647f, 0.627f, 1.0f};
        engine::Color pCloseColor{0.0f, 0.0f, 0.0f, 0.45f};
        engine::Color pDimColor{0.039f, 0.035f, 0.055f, 0.62f};
        std::string pBoldFont = "Comfortaa-Bold";
        std::string pRegularFont = "Comfortaa-Regular";
        std::string pTitle, pBannerLine, pCardLines, pPlay, pTag;
        std::string pRewardIn, pRewardEarned;
        std::string pDialogTitle, pDialogBody, pAgree, pDisagree, pLater;
    };

    stLook pLook;
    std::weak_ptr<clLocalAdService> pService;

    void frameStep() override;
    void guiPass() override;

private:
    enum class enTarget { None, Banner, Card, Close, Panel, Backdrop, Agree, Disagree };
    struct stHit {
        enTarget pTarget = enTarget::None;
        std::weak_ptr<clHouseBannerView> pBanner;
        bool operator==(const stHit& aOther) const;
    };
    struct stPress {
        int pTouchId;
        stHit pHit;
    };

    // What lies under a point of the screen (GUI pixels), topmost first.
    stHit mHitAt(const clLocalAdService& aService, engine::Vec2 aPoint) const;
    void mTakeTaps(clLocalAdService& aService);
    void mTap(clLocalAdService& aService, const stHit& aHit);
    void mDrawBanner(const clHouseBannerView& aView, engine::Rect aRect) const;
    void mDrawCard(const clLocalAdService& aService) const;
    void mDrawDialog() const;
    void mDrawRings(engine::Rect aSquare) const;
    void mDrawButton(engine::Rect aRect, const std::string& aText, engine::Color aFace, engine::Color aLip) const;
    // The screen's size and a GUI point of an input position (origin bottom-left).
    static engine::Vec2 mScreen();
    static engine::Vec2 mGuiPoint(engine::Vec2 aScreenPoint);
    static void mClaim(engine::Rect aGuiRect);

    std::vector<stPress> pPresses;
    stHit pMousePress;
};
