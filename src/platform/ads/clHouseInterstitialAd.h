#pragma once

#include <memory>
#include <string>

#include "src/platform/ads/clAdViews.h"
#include "src/platform/ads/stHouseAdState.h"

class clLocalAdService;

// An interstitial of the local service: the full-screen house advert card with a close button.
class clHouseInterstitialAd : public clInterstitialAd, public std::enable_shared_from_this<clHouseInterstitialAd> {
public:
    clHouseInterstitialAd(std::weak_ptr<clLocalAdService> aService, std::string aUnitId);

    bool mCanShowAd() const override { return !pState.pUsed && !pState.pDestroyed; }
    void mShow() override;
    void mDestroy() override;
    std::string mGetResponseInfo() const override;

    stHouseAdState pState;

private:
    std::weak_ptr<clLocalAdService> pService;
};
