#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/platform/ads/clAdViews.h"
#include "src/platform/ads/stHouseAdState.h"

class clLocalAdService;

// A rewarded advert of the local service: the house advert card, which grants its reward once it
// has been on screen for clLocalAdService::cREWARD_SECONDS.
class clHouseRewardedAd : public clRewardedAd, public std::enable_shared_from_this<clHouseRewardedAd> {
public:
    clHouseRewardedAd(std::weak_ptr<clLocalAdService> aService, std::string aUnitId);

    bool mCanShowAd() const override { return !pState.pUsed && !pState.pDestroyed; }
    void mShow(std::function<void(const clAdReward&)> aOnUserEarnedReward) override;
    void mDestroy() override;
    std::string mGetResponseInfo() const override;

    stHouseAdState pState;

private:
    std::weak_ptr<clLocalAdService> pService;
};
