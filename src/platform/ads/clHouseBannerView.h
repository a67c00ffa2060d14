#pragma once

#include <memory>
#include <string>

#include "src/platform/ads/clAdViews.h"

class clLocalAdService;

// A banner view of the local service: the house advert strip at the bottom of the screen (or the
// medium rectangle in its centre), drawn by the house adverts layer while it is loaded and shown.
class clHouseBannerView : public clBannerView, public std::enable_shared_from_this<clHouseBannerView> {
public:
    clHouseBannerView(std::weak_ptr<clLocalAdService> aService, std::string aUnitId, enAdSize aSize,
                      enAdPosition aPosition);

    void mLoadAd() override;
    void mShow() override { pShown = true; }
    void mHide() override { pShown = false; }
    void mDestroy() override { pDestroyed = true; }
    std::string mGetResponseInfo() const override;

    bool mIsOnScreen() const { return pLoaded && pShown && !pDestroyed; }

    const std::string pUnitId;
    const enAdSize pSize;
    const enAdPosition pPosition;
    bool pLoaded = false;
    bool pShown = false;
    bool pDestroyed = false;
    bool pImpressionDue = false;  // loaded and not drawn since

private:
    std::weak_ptr<clLocalAdService> pService;
};
