/*
 * Passes showing and destroying on to the service that made the advert, along with the advert's
 * own state; the service is held weakly, so once it is gone showing does nothing.
 */
#include "src/platform/ads/clHouseRewardedAd.h"

#include <utility>

#include "src/platform/ads/clLocalAdService.h"

clHouseRewardedAd::clHouseRewardedAd(std::weak_ptr<clLocalAdService> aService, std::string aUnitId)
    : pService(std::move(aService)) {
    pState.pUnitId = std::move(aUnitId);
}

void clHouseRewardedAd::mShow(std::function<void(const clAdReward&)> aOnUserEarnedReward) {
    if (std::shared_ptr<clLocalAdService> service = pService.lock())
        service->mShowFullScreen(shared_from_this(), pState, std::move(aOnUserEarnedReward));
}

void clHouseRewardedAd::mDestroy() {
    // Set first, so that events still queued for this advert are dropped.
    pState.pDestroyed = true;
    if (std::shared_ptr<clLocalAdService> service = pService.lock()) service->mTakeOffScreen(*this);
}

std::string clHouseRewardedAd::mGetResponseInfo() const { return clLocalAdService::mResponseInfo(pState.pUnitId); }
