/*
 * Forwards showing and removal to the local service while it lives, keeping the advert's own state
 * here.
 */
#include "src/platform/ads/clHouseInterstitialAd.h"

#include <utility>

#include "src/platform/ads/clLocalAdService.h"

clHouseInterstitialAd::clHouseInterstitialAd(std::weak_ptr<clLocalAdService> aService, std::string aUnitId)
    : pService(std::move(aService)) {
    pState.pUnitId = std::move(aUnitId);
}

void clHouseInterstitialAd::mShow() {
    if (std::shared_ptr<clLocalAdService> service = pService.lock())
        service->mShowFullScreen(shared_from_this(), pState, nullptr);
}

void clHouseInterstitialAd::mDestroy() {
    // Marked first, so mCanShowAd is already false while the service takes it down.
    pState.pDestroyed = true;
    if (std::shared_ptr<clLocalAdService> service = pService.lock()) service->mTakeOffScreen(*this);
}

std::string clHouseInterstitialAd::mGetResponseInfo() const { return clLocalAdService::mResponseInfo(pState.pUnitId); }
