#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/platform/ads/clAdViews.h"

// The advertising SDK with its consent component, as the ad manager talks to it. A phone
// build's adapter implements it over the ad service's own library; desktop builds use the
// local service. Every callback and every advert event is delivered on the main thread, in a
// later frame step than the call that caused it, never inside that call.
class clAdService {
public:
    virtual ~clAdService() = default;

    // Start-up options: pause the app while a full-screen advert shows (iOS); raise advert events
    // on the main thread.
    virtual void mSetiOSAppPauseOnBackground(bool aPause) = 0;
    virtual void mSetRaiseAdEventsOnMainThread(bool aMainThread) = 0;

    // Consent: an update of the consent information, then its status and whether a form exists.
    virtual void mRequestConsentInfoUpdate(const stConsentRequest& aRequest,
                                           std::function<void(const clAdError* aError)> aOnUpdated) = 0;
    virtual enConsentStatus mGetConsentStatus() const = 0;
    virtual bool mIsConsentFormAvailable() const = 0;
    virtual void mLoadConsentForm(
        std::function<void(std::shared_ptr<clConsentForm> aForm, const clAdError* aError)> aOnLoaded) = 0;

    // Starts the SDK; the callback gets the adapters' status, or null when initialisation failed.
    virtual void mInitialize(std::function<void(const clAdInitStatus* aStatus)> aOnInitialized) = 0;

    virtual std::shared_ptr<clBannerView> mCreateBannerView(const std::string& aUnitId, enAdSize aSize,
                                                            enAdPosition aPosition) = 0;
    // Loads with a new ad request; the callback gets the advert or an error (or, in a broken
    // SDK, neither).
    virtual void mLoadInterstitial(const std::string& aUnitId,
                                   std::function<void(std::shared_ptr<clInterstitialAd>, const clAdError*)> aOnLoaded) = 0;
    virtual void mLoadRewarded(const std::string& aUnitId,
                               std::function<void(std::shared_ptr<clRewardedAd>, const clAdError*)> aOnLoaded) = 0;

    // The service the game talks to, chosen by the program at start-up; null: no adverts.
    static clAdService* mCurrent();
    static void mSetCurrent(std::shared_ptr<clAdService> aService);
};
