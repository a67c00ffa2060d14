/*
 * Keeps a banner's state and hands loading to the local service, doing nothing once the view is
 * destroyed or the service gone.
 */
#include "src/platform/ads/clHouseBannerView.h"

#include <utility>

#include "src/platform/ads/clLocalAdService.h"

clHouseBannerView::clHouseBannerView(std::weak_ptr<clLocalAdService> aService, std::string aUnitId, enAdSize aSize,
                                     enAdPosition aPosition)
    : pUnitId(std::move(aUnitId)), pSize(aSize), pPosition(aPosition), pService(std::move(aService)) {}

void clHouseBannerView::mLoadAd() {
    if (pDestroyed) return;
    // shared_from_this needs the view to be owned by a shared_ptr.
    if (std::shared_ptr<clLocalAdService> service = pService.lock()) service->mLoadBanner(shared_from_this());
}

std::string clHouseBannerView::mGetResponseInfo() const {
    return pLoaded ? clLocalAdService::mResponseInfo(pUnitId) : std::string();
}
