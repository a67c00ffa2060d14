#pragma once

#include <functional>
#include <memory>

#include "src/platform/ads/clAdViews.h"

class clLocalAdService;

// The consent form of the local service: a dialog with agree and disagree buttons, drawn by the
// house adverts layer over everything while it is shown.
class clHouseConsentForm : public clConsentForm, public std::enable_shared_from_this<clHouseConsentForm> {
public:
    explicit clHouseConsentForm(std::weak_ptr<clLocalAdService> aService) : pService(std::move(aService)) {}

    void mShow(std::function<void(const clAdError* aError)> aOnDismissed) override;

private:
    std::weak_ptr<clLocalAdService> pService;
};
