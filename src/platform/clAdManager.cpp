/*
 * Runs the game's adverts on top of the current advertising service. frameStep takes start-up from
 * the consent request through the wait for its outcome to initialisation; after that, callbacks
 * and callers do the work. OnInitialized brings up the banner and loads an interstitial, and
 * handlers registered on each advert log its events and prepare what comes next. mAvaliate decides
 * from counts and elapsed time when adverts are due, using pCounter, pTimeSpan and pRequest, which
 * the advert handlers update. Callbacks that need the manager reach it through engine::Ref and
 * leave it alone once it is gone.
 */
#include "src/platform/clAdManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clNotificationCenter.h"
#include "src/platform/ads/clAdService.h"
#include "src/settings.h"

namespace {

// Null when there is no advertising service. Callers test for that, except mConsentStatusStep,
// which runs only after frameStep has tested.
clAdService* service() { return clAdService::mCurrent(); }

const char* consentStatusName(enConsentStatus aStatus) {
    switch (aStatus) {
        case enConsentStatus::NotRequired:
            return "NotRequired";
        case enConsentStatus::Required:
            return "Required";
        case enConsentStatus::Obtained:
            return "Obtained";
        case enConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

// "{0} {1}" of the paid events: the value in micro-units and the currency code.
std::string paidLine(const char* aWho, const clAdValue& aValue) {
    // The amount is not converted: 1500000 micro-units with USD reads "Banner view paid 1500000
    // USD."
    return std::string(aWho) + " paid " + std::to_string(aValue.pValueMicros) + " " + aValue.pCurrencyCode + ".";
}

// The logging events every advert kind shares, under its name ("Banner view", ...).
void registerLoggingEvents(stAdEvents& aEvents, const char* aWho) {
    // Each handler takes its own copy of the name, because the handlers outlive this call.
    const std::string who = aWho;
    aEvents.pOnAdPaid = [who](const clAdValue& value) { engine::log(paidLine(who.c_str(), value)); };
    aEvents.pOnAdImpressionRecorded = [who] { engine::log(who + " recorded an impression."); };
    aEvents.pOnAdClicked = [who] { engine::log(who + " was clicked."); };
}

}  // namespace

clAdManager::clAdManager() : pAppId(clGameDefs::cAPP_ID) {}

// Pacing stamps are all taken from this clock, so they can be subtracted from one another.
double clAdManager::mNow() { return engine::Time::realTimeSinceStart(); }

void clAdManager::onCreate() { pPrgCtrl = enPrgCtrl::RequestConsent; }

void clAdManager::beforeFirstStep() {
    if (clAdService* ads = service()) {
        ads->mSetiOSAppPauseOnBackground(true);
        ads->mSetRaiseAdEventsOnMainThread(true);
    } else {
        engine::log("WARNING: no advertising service; the game runs without adverts");
    }
    // True when pAppId is on the list. OnInitialized then brings up no banner, while the
    // interstitial is still loaded.
    pSuppressBanners = std::find(cSUPPRESS_BANNER_APP_ID.begin(), cSUPPRESS_BANNER_APP_ID.end(), pAppId) !=
                       cSUPPRESS_BANNER_APP_ID.end();
    pFirstRun = true;
    // A head start of two on the count that mAvaliate compares with cREQUEST_COUNT_INTER; after an
    // interstitial has closed, the count starts from 0.
    pCounter.pInterstitial = 2;
    // Both intervals run from here at first, so no rewarded advert is requested before
    // cREQUEST_TIME_REWARD has passed. For the interstitial, pFirstRun lifts that wait.
    pTimeSpan.pInterstitial = pTimeSpan.pReward = mNow();
}

// A state that sends a request moves on in the same step, without waiting for the callback, so
// that the next frame does not send it again. While there is no service the state stays where it
// is.
void clAdManager::frameStep() {
    clAdService* ads = service();
    if (!ads) return;
    switch (pPrgCtrl) {
        case enPrgCtrl::RequestConsent: {
            // The callback may come after the manager has gone; get then returns null and the call
            // is skipped.
            engine::Ref<clAdManager> self = this;
            stConsentRequest request;
            request.pTagForUnderAgeOfConsent = false;
            ads->mRequestConsentInfoUpdate(request, [self](const clAdError* error) {
                if (clAdManager* m = self.get()) m->OnConsentInfoUpdated(error);
            });
            pPrgCtrl = enPrgCtrl::ConsentStatus;
            break;
        }
        case enPrgCtrl::ConsentStatus:
            mConsentStatusStep();
            break;
        case enPrgCtrl::Initiate: {
            engine::Ref<clAdManager> self = this;
            ads->mInitialize([self](const clAdInitStatus* status) {
                if (clAdManager* m = self.get()) m->OnInitialized(status);
            });
            // The sequence ends here: OnInitialized carries on when the service calls back.
            pPrgCtrl = enPrgCtrl::Null;
            break;
        }
        case enPrgCtrl::Null:
        case enPrgCtrl::AppTrackingStatus:
            break;
    }
}

// Waits until consent is settled, but no longer than cCONSENT_TIMEOUT_DURATION of summed frame
// time. After that start-up goes on without an answer, so a failed update or a form left open does
// not hold it up for good. With the local service, a country where consent does not apply passes
// at the first step here, before the update callback has arrived.
void clAdManager::mConsentStatusStep() {
    pConsentTimeout += engine::Time::frameTime();
    if (pConsentTimeout >= cCONSENT_TIMEOUT_DURATION) pPrgCtrl = enPrgCtrl::Initiate;
    const enConsentStatus status = service()->mGetConsentStatus();
    if (status == enConsentStatus::Obtained || status == enConsentStatus::NotRequired) {
        engine::log(std::string("Consent status: ") + consentStatusName(status));
        pPrgCtrl = enPrgCtrl::Initiate;
    }
}

// An error is only logged. pPrgCtrl stays at ConsentStatus, and mConsentStatusStep moves on by
// itself, at the latest when its time is up.
void clAdManager::OnConsentInfoUpdated(const clAdError* aError) {
    if (aError) {
        engine::log("Consent information update failed with error : " + aError->pMessage);
        return;
    }
    clAdService* ads = service();
    if (!ads) return;
    engine::log(std::string("Consent status: ") + consentStatusName(ads->mGetConsentStatus()));
    const bool available = ads->mIsConsentFormAvailable();
    engine::log(std::string("Consent form available: ") + (available ? "True" : "False"));
    // The local service offers a form for Obtained as well as for Required, so one may be loaded
    // with the question already answered; OnLoadConsentForm decides whether it is shown.
    if (available) LoadConsentForm();
}

void clAdManager::LoadConsentForm() {
    clAdService* ads = service();
    if (!ads) return;
    engine::Ref<clAdManager> self = this;
    ads->mLoadConsentForm([self](std::shared_ptr<clConsentForm> form, const clAdError* error) {
        if (clAdManager* m = self.get()) m->OnLoadConsentForm(std::move(form), error);
    });
}

void clAdManager::OnLoadConsentForm(std::shared_ptr<clConsentForm> aForm, const clAdError* aError) {
    if (aError) {
        engine::log("Consent form failed to load with error : " + aError->pMessage);
        return;
    }
    _consentForm = std::move(aForm);
    clAdService* ads = service();
    // The form comes up only while an answer is still required. Otherwise it stays in
    // _consentForm, loaded but not shown.
    if (!ads || !_consentForm || ads->mGetConsentStatus() != enConsentStatus::Required) return;
    engine::Ref<clAdManager> self = this;
    _consentForm->mShow([self](const clAdError* error) {
        if (clAdManager* m = self.get()) m->OnShowForm(error);
    });
}

void clAdManager::OnShowForm(const clAdError* aError) {
    if (aError) {
        engine::log("Consent form failed to show with error : " + aError->pMessage);
        return;
    }
    engine::log("==> OnShowForm");
    // After an answer this fetches a new form that is kept but not shown. If the player chose to
    // decide later, the status is still Required, and OnLoadConsentForm shows the new form as soon
    // as it is loaded.
    LoadConsentForm();
}

void clAdManager::OnInitialized(const clAdInitStatus* aStatus) {
    // A null status stands for failure, and then neither a banner nor an interstitial is
    // requested.
    if (!aStatus) {
        engine::log("Mobile Ads initialization failed.");
        return;
    }
    engine::log("Mobile Ads initialization status: " + aStatus->pDescription);
    if (!pSuppressBanners) {
        mRequestBanner();
        mLoadBanner();
        // The load finishes later, so at this point the view is told to show before it has an
        // advert.
        mShowBanner();
    }
    mRequestInterstitial();
    engine::log("Mobile Ads initialization complete.");
}

// Banner and medium rectangle.

void clAdManager::mRequestBanner() {
    clAdService* ads = service();
    if (!ads) return;
    // The old view is destroyed before the new one is made, so two banners do not end up in the
    // same place.
    if (_bannerView) mDestroyBanner();
    _bannerView = ads->mCreateBannerView(settings::cAD_UNIT_BANNER, enAdSize::SmartBanner, enAdPosition::Bottom);
    // Handlers are registered before any load starts, so the first loaded or failed event already
    // finds them. Creating the view loads nothing; that is left to mLoadBanner.
    if (_bannerView) RegisterEventHandlers(*_bannerView);
}

void clAdManager::mLoadBanner() {
    // Makes the view when there is none, so a caller may begin here. It is still null if there is
    // no service, hence the second test below.
    if (!_bannerView) mRequestBanner();
    engine::log("Loading banner ad.");
    if (_bannerView) _bannerView->mLoadAd();
}

void clAdManager::mShowBanner() {
    if (!_bannerView) return;
    engine::log("Showing banner view.");
    _bannerView->mShow();
}

void clAdManager::mHideBanner() {
    if (!_bannerView) return;
    engine::log("Hiding banner view.");
    _bannerView->mHide();
}

void clAdManager::mDestroyBanner() {
    if (!_bannerView) return;
    engine::log("Destroying banner ad.");
    // The view is ended explicitly before the pointer goes; after the reset, the next mLoadBanner
    // makes a new one.
    _bannerView->mDestroy();
    _bannerView.reset();
}

void clAdManager::mRequestMRec() {
    clAdService* ads = service();
    if (!ads) return;
    // Follows the same course as the banner, with its own unit and a place in the centre.
    // OnInitialized does not create this view; it exists only after a caller asks for it.
    if (_mRecView) mDestroyMRec();
    _mRecView = ads->mCreateBannerView(settings::cAD_UNIT_MREC, enAdSize::MediumRectangle, enAdPosition::Center);
    if (_mRecView) RegisterEventHandlers(*_mRecView);
}

void clAdManager::mLoadMRec() {
    if (!_mRecView) mRequestMRec();
    engine::log("Loading mrec ad.");
    if (_mRecView) _mRecView->mLoadAd();
}

void clAdManager::mShowMRec() {
    if (!_mRecView) return;
    engine::log("Showing mrec view.");
    _mRecView->mShow();
}

void clAdManager::mHideMRec() {
    if (!_mRecView) return;
    engine::log("Hiding mrec view.");
    _mRecView->mHide();
}

void clAdManager::mDestroyMRec() {
    if (!_mRecView) return;
    engine::log("Destroying MRec ad.");
    _mRecView->mDestroy();
    _mRecView.reset();
}

// Swaps the view for a new one that loads while hidden, ready for a later mShowMRec. Hiding comes
// last because it needs the view that mRequestMRec makes.
void clAdManager::mResetMRec() {
    mRequestMRec();
    mLoadMRec();
    mHideMRec();
}

// Serves the medium rectangle too, so its events are also logged under "Banner view".
void clAdManager::RegisterEventHandlers(clBannerView& aView) {
    stAdEvents& events = aView.pEvents;
    registerLoggingEvents(events, "Banner view");
    // A plain pointer, because the handler is stored in the view's own events: an owning pointer
    // there would keep the view alive for good.
    clBannerView* view = &aView;
    events.pOnBannerAdLoaded = [view] {
        engine::log("Banner view loaded an ad with response : " + view->mGetResponseInfo());
    };
    events.pOnBannerAdLoadFailed = [](const clAdError& error) {
        engine::log("Banner view failed to load an ad with error : " + error.pMessage);
    };
    events.pOnAdFullScreenContentOpened = [] { engine::log("Banner view full screen content opened."); };
    events.pOnAdFullScreenContentClosed = [] { engine::log("Banner view full screen content closed."); };
}

// Interstitial.

void clAdManager::mRequestInterstitial() {
    clAdService* ads = service();
    if (!ads) return;
    // The old advert goes at once, so mIsInterstitialLoaded is false from here until the new load
    // succeeds.
    if (_interstitialAd) mDestroyInterstitial();
    engine::log("Loading the interstitial ad.");
    engine::Ref<clAdManager> self = this;
    ads->mLoadInterstitial(settings::cAD_UNIT_INTERSTITIAL,
                           [self](std::shared_ptr<clInterstitialAd> ad, const clAdError* error) {
                               if (clAdManager* m = self.get()) m->OnInterstitialLoaded(std::move(ad), error);
                           });
}

// A failed load leaves _interstitialAd empty, and no new request is made from here. Handlers can
// be registered only now, since there is no advert to carry them before it has loaded.
void clAdManager::OnInterstitialLoaded(std::shared_ptr<clInterstitialAd> aAd, const clAdError* aError) {
    if (aError) {
        engine::log("interstitial ad failed to load an ad with error : " + aError->pMessage);
        return;
    }
    if (!aAd) {
        engine::log("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    engine::log("Interstitial ad loaded with response : " + aAd->mGetResponseInfo());
    _interstitialAd = std::move(aAd);
    RegisterEventHandlers(*_interstitialAd);
}

bool clAdManager::mIsInterstitialLoaded() const { return _interstitialAd && _interstitialAd->mCanShowAd(); }

void clAdManager::mShowInterstitial() {
    if (!mIsInterstitialLoaded()) {
        engine::log("Interstitial ad is not ready yet.");
        return;
    }
    engine::log("Showing interstitial ad.");
    _interstitialAd->mShow();
}

void clAdManager::mDestroyInterstitial() {
    if (!_interstitialAd) return;
    engine::log("Destroying interstitial ad.");
    _interstitialAd->mDestroy();
    _interstitialAd.reset();
}

void clAdManager::RegisterEventHandlers(clInterstitialAd& aAd) {
    stAdEvents& events = aAd.pEvents;
    registerLoggingEvents(events, "Interstitial ad");
    engine::Ref<clAdManager> self = this;
    events.pOnAdFullScreenContentOpened = [] { engine::log("Interstitial ad full screen content opened."); };
    // Closing begins a new pacing round: the count returns to 0, the interval starts again and the
    // first-run exception ends. After that the game results appear and the next advert is loaded.
    events.pOnAdFullScreenContentClosed = [self] {
        engine::log("Interstitial ad full screen content closed.");
        clAdManager* m = self.get();
        if (!m) return;
        m->pFirstRun = false;
        m->pCounter.pInterstitial = 0;
        m->pTimeSpan.pInterstitial = mNow();
        mShowGameResults();
        // This destroys the advert whose event is being handled. The local service calls handlers
        // through a copy, so the running handler outlasts it.
        m->mRequestInterstitial();
    };
    // Count, interval and pFirstRun stay as they are after a failed show, so mAvaliate can find an
    // interstitial due again at its next call. The results are asked for here as well, so the game
    // continues just as after a closed advert.
    events.pOnAdFullScreenContentFailed = [self](const clAdError& error) {
        engine::log("Interstitial ad failed to open full screen content with error : " + error.pMessage);
        mShowGameResults();
        if (clAdManager* m = self.get()) m->mRequestInterstitial();
    };
}

// Rewarded advert.

void clAdManager::mRequestVideoReward() {
    clAdService* ads = service();
    if (!ads) return;
    // An advert that was loaded but not shown is given up here too; its successor comes through
    // OnRewardedLoaded.
    if (_rewardedAd) mDestroyVideoReward();
    engine::log("Loading rewarded ad.");
    engine::Ref<clAdManager> self = this;
    ads->mLoadRewarded(settings::cAD_UNIT_REWARDED, [self](std::shared_ptr<clRewardedAd> ad, const clAdError* error) {
        if (clAdManager* m = self.get()) m->OnRewardedLoaded(std::move(ad), error);
    });
}

void clAdManager::OnRewardedLoaded(std::shared_ptr<clRewardedAd> aAd, const clAdError* aError) {
    if (aError) {
        engine::log("Rewarded ad failed to load an ad with error : " + aError->pMessage);
        return;
    }
    if (!aAd) {
        engine::log("Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    engine::log("Rewarded ad loaded with response : " + aAd->mGetResponseInfo());
    _rewardedAd = std::move(aAd);
    RegisterEventHandlers(*_rewardedAd);
}

// False again once a house advert has been shown or destroyed, even though _rewardedAd still
// points to it.
bool clAdManager::mIsVideoRewardLoaded() const { return _rewardedAd && _rewardedAd->mCanShowAd(); }

void clAdManager::mShowVideoReward() {
    if (!mIsVideoRewardLoaded()) {
        engine::log("Rewarded ad is not ready yet.");
        return;
    }
    engine::log("Showing rewarded ad.");
    engine::Ref<clAdManager> self = this;
    // Runs when the reward is granted, not when the advert closes; the local service grants it
    // after 5 seconds on screen.
    _rewardedAd->mShow([self](const clAdReward& reward) {
        char amount[32];
        // %g drops needless zeros: an amount of 1.0 is logged as 1, where std::to_string would
        // give 1.000000.
        std::snprintf(amount, sizeof amount, "%g", reward.pAmount);
        engine::log(std::string("Rewarded ad granted a reward: ") + amount + " " + reward.pType);
        engine::log("NTF_VIDEO_REWARD_COMPLETE");
        clAdManager* m = self.get();
        if (!m) return;
        // A reward restarts both intervals, so the next interstitial has to wait its full time
        // after a video as well, except while pFirstRun holds.
        m->pTimeSpan.pInterstitial = m->pTimeSpan.pReward = mNow();
        m->pRequest.pVideoReward = false;
        // Posted last, so that the stamps and the request flag already have their new values when
        // listeners hear of it.
        clNotificationCenter::PostNotification(m, "NTF_VIDEO_REWARD_COMPLETE");
    });
}

void clAdManager::mDestroyVideoReward() {
    if (!_rewardedAd) return;
    engine::log("Destroying rewarded ad.");
    _rewardedAd->mDestroy();
    _rewardedAd.reset();
}

void clAdManager::RegisterEventHandlers(clRewardedAd& aAd) {
    stAdEvents& events = aAd.pEvents;
    registerLoggingEvents(events, "Rewarded ad");
    engine::Ref<clAdManager> self = this;
    events.pOnAdFullScreenContentOpened = [self] {
        engine::log("Rewarded ad full screen content opened.");
        clAdManager* m = self.get();
        if (!m) return;
        clNotificationCenter::PostNotification(m, "NTF_VIDEO_REWARD_SHOWN");
        // The request ends as soon as the advert opens, so mAvaliate counts towards the next video
        // from its next call on.
        m->pRequest.pVideoReward = false;
    };
    // Unlike the interstitial, closing loads nothing new; the next rewarded advert is requested by
    // mAvaliate.
    events.pOnAdFullScreenContentClosed = [] { engine::log("Rewarded ad full screen content closed."); };
    events.pOnAdFullScreenContentFailed = [self](const clAdError& error) {
        engine::log("Rewarded ad failed to open full screen content with error : " + error.pMessage);
        clAdManager* m = self.get();
        if (!m) return;
        clNotificationCenter::PostNotification(m, "NTF_VIDEO_REWARD_FAILED");
        // A failed show ends the request as well, otherwise mAvaliate would go on returning early.
        m->pRequest.pVideoReward = false;
    };
}

// Pacing.

void clAdManager::mAvaliate() {
    // Worked out afresh at each call, so the flag holds only for the latest evaluation.
    pRequest.pInterstitial = false;
    pCounter.pInterstitial += 1;
    const double now = mNow();
    // Needs both the count and the interval, but the interval is waived until the first
    // interstitial has closed. The count is not reset here: once it is high enough it stays so
    // until an interstitial closes, and only the interval can still hold the advert back.
    if (pCounter.pInterstitial >= cREQUEST_COUNT_INTER &&
        (now - pTimeSpan.pInterstitial >= cREQUEST_TIME_INTERSTITIAL || pFirstRun))
        pRequest.pInterstitial = true;
    // While a video request is open its counter stands still, and no second request is made.
    if (pRequest.pVideoReward) return;
    pCounter.pVideoReward += 1;
    if (pCounter.pVideoReward < cREQUEST_COUNT_VIDEO_REWARD) return;
    // The counter is kept when the interval is not over yet, so the request goes out at the first
    // call after it ends and no new count is needed.
    if (now - pTimeSpan.pReward >= cREQUEST_TIME_REWARD) {
        mRequestVideoReward();
        pCounter.pVideoReward = 0;
        pTimeSpan.pReward = now;
        // Stays set until the advert opens, fails to show or grants its reward.
        pRequest.pVideoReward = true;
    }
}

void clAdManager::mShowGameResults() {
    // The cast of a null pointer gives null, so without a live game manager no message is sent.
    // The message goes by name, so the text below must match the receiver's method.
    auto* controller = dynamic_cast<engine::Component*>(engine::HandleTable::resolve(clGameRefs::pGameManager.handle()));
    if (controller) controller->sceneObject().sendMessage("mShowGameResults");
}
