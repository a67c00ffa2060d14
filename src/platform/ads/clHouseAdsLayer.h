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

    // The adverts' look: colours, fonts and texts, all set by the template.
    struct stLook {
        engine::Color pBannerColor;
        engine::Color pCardColor;
        engine::Color pPanelColor;
        engine::Color pInkColor;
        engine::Color pInkSoftColor;
        engine::Color pLightTextColor;
        engine::Color pSoftTextColor;
        engine::Color pAccentColor;
        engine::Color pAccentLipColor;
        engine::Color pMutedColor;
        engine::Color pMutedLipColor;
        engine::Color pTagColor;
        engine::Color pCloseColor;
        engine::Color pDimColor;
        std::string pBoldFont, pRegularFont;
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
