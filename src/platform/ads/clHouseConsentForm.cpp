/*
 * Passes itself and the dismissal callback to the service; if that is gone, the callback never
 * runs.
 */
#include "src/platform/ads/clHouseConsentForm.h"

#include <utility>

#include "src/platform/ads/clLocalAdService.h"

void clHouseConsentForm::mShow(std::function<void(const clAdError* aError)> aOnDismissed) {
    if (std::shared_ptr<clLocalAdService> service = pService.lock())
        service->mShowConsentForm(shared_from_this(), std::move(aOnDismissed));
}
