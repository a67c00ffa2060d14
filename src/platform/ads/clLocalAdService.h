#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "src/platform/ads/clAdCallbackQueue.h"
#include "src/platform/ads/clAdService.h"
#include "src/platform/ads/stHouseAdState.h"

class clHouseAdsLayer;
class clHouseBannerView;
class clHouseConsentForm;

// The advertising service of desktop builds: house adverts for the game itself, drawn by the
// house adverts layer over everything, and a consent dialog where the service's country asks
// for one. Requests complete after a short delay on the run's real-time clock, and every callback
// and event comes through a queue that the layer empties in its frame steps. What it serves is
// chosen by its set-up: adverts, no fill, failing loads or failing shows.
class clLocalAdService : public clAdService, public std::enable_shared_from_this<clLocalAdService> {
public:
    enum class enServe { House = 0, NoFill = 1, FailLoad = 2, FailShow = 3 };
    // Auto: consent is asked where the country is European, until answered. Required: asked in
    // every run, whatever the country and any earlier answer. NotRequired: never asked.
    enum class enConsentMode { Auto = 0, Required = 1, NotRequired = 2 };
    enum class enAnswer { Agree = 0, Disagree = 1, Later = 2 };

    struct stSetup {
        enServe pServe = enServe::House;
        enConsentMode pConsent = enConsentMode::Auto;
        // Two letters; empty: settings::cAD_SERVICE_COUNTRY, or else the system locale's territory.
        std::string pCountry;
    };

    // The full-screen advert on screen.
    struct stCard {
        std::shared_ptr<clFullScreenAd> pAd;
        bool pRewarded = false;
        double pShownAt = 0.0;
        bool pRewardGiven = false;
        std::function<void(const clAdReward&)> pOnReward;
    };

    // Seconds on the run's real-time clock before each kind of request completes.
    static constexpr double cCONSENT_UPDATE_DELAY = 0.3;
    static constexpr double cFORM_LOAD_DELAY = 0.2;
    static constexpr double cINITIALIZE_DELAY = 0.4;
    static constexpr double cAD_LOAD_DELAY = 1.0;
    // A rewarded advert grants its reward after this long on screen.
    static constexpr double cREWARD_SECONDS = 5.0;
    static constexpr double cREWARD_AMOUNT = 1.0;
    static constexpr const char* cREWARD_TYPE = "token";
    // The player's answer, in the data directory: "agree" or "disagree".
    static constexpr const char* cCONSENT_FILE = "adconsent.dat";
    static constexpr const char* cLAYER_TEMPLATE = "Ads/HouseAds";

    // Made with std::make_shared: its adverts hold it weakly.
    explicit clLocalAdService(stSetup aSetup);

    void mSetiOSAppPauseOnBackground(bool aPause) override;
    void mSetRaiseAdEventsOnMainThread(bool aMainThread) override;
    void mRequestConsentInfoUpdate(const stConsentRequest& aRequest,
                                   std::function<void(const clAdError* aError)> aOnUpdated) override;
    enConsentStatus mGetConsentStatus() const override { return pStatus; }
    bool mIsConsentFormAvailable() const override;
    void mLoadConsentForm(
        std::function<void(std::shared_ptr<clConsentForm> aForm, const clAdError* aError)> aOnLoaded) override;
    void mInitialize(std::function<void(const clAdInitStatus* aStatus)> aOnInitialized) override;
    std::shared_ptr<clBannerView> mCreateBannerView(const std::string& aUnitId, enAdSize aSize,
                                                    enAdPosition aPosition) override;
    void mLoadInterstitial(const std::string& aUnitId,
                           std::function<void(std::shared_ptr<clInterstitialAd>, const clAdError*)> aOnLoaded) override;
    void mLoadRewarded(const std::string& aUnitId,
                       std::function<void(std::shared_ptr<clRewardedAd>, const clAdError*)> aOnLoaded) override;

    const stSetup& mSetup() const { return pSetup; }
    // The resolved country, upper case; empty when none is known.
    const std::string& mCountry() const { return pCountry; }

    // The house adverts layer's side: one frame step, what is on screen, and what the player did.
    void mFrameStep();
    std::vector<std::shared_ptr<clHouseBannerView>> mBannersOnScreen() const;
    // The layer drew the view: its first drawing after a load is an impression.
    void mBannerDrawn(clHouseBannerView& aView);
    const stCard* mCardOnScreen() const { return pCard.pAd ? &pCard : nullptr; }
    // Whole seconds until the card on screen grants its reward; 0 once it has, or for none.
    int mRewardSecondsLeft() const;
    bool mIsFormOnScreen() const { return pForm != nullptr; }
    void mTapBanner(const std::shared_ptr<clHouseBannerView>& aView);
    void mTapCard(bool aOnCloseButton);
    void mAnswerForm(enAnswer aAnswer);

    // The house adverts' side.
    void mLoadBanner(const std::shared_ptr<clHouseBannerView>& aView);
    void mShowFullScreen(std::shared_ptr<clFullScreenAd> aAd, stHouseAdState& aState,
                         std::function<void(const clAdReward&)> aOnReward);
    void mTakeOffScreen(const clFullScreenAd& aAd);
    void mShowConsentForm(std::shared_ptr<clHouseConsentForm> aForm, std::function<void(const clAdError*)> aOnDismissed);

    // "de_DE.UTF-8" -> "DE", from LC_ALL, LC_MESSAGES, then LANG; empty for "C", "POSIX" or none.
    static std::string mSystemTerritory();
    // The ad service's unit format: "ca-app-pub-", 16 digits, "/", 10 digits.
    static bool mIsValidUnitId(std::string_view aUnitId);
    static std::string mResponseInfo(const std::string& aUnitId);
    static const char* mServeName(enServe aServe);
    static std::string mConsentFilePath();

private:
    bool mConsentApplies() const;
    std::optional<enAnswer> mStoredAnswer() const;
    enConsentStatus mDecideStatus() const;
    // Why a load of that unit fails, given what the service serves; none when it succeeds.
    std::optional<clAdError> mLoadError(const std::string& aUnitId) const;
    void mPost(double aDelaySeconds, std::function<void()> aCallback);
    void mPostCardEvent(std::function<void(stAdEvents&)> aFire);
    // The layer lives in the current run's scene; made when something first needs it.
    void mEnsureLayer();

    stSetup pSetup;
    std::string pCountry;
    enConsentStatus pStatus = enConsentStatus::Unknown;
    bool pAnsweredThisRun = false;
    clAdCallbackQueue pQueue;
    engine::Ref<clHouseAdsLayer> pLayer;
    bool pLayerMissingLogged = false;
    std::vector<std::weak_ptr<clHouseBannerView>> pBanners;
    stCard pCard;
    stHouseAdState* pCardState = nullptr;  // the card's advert's, alive while pCard.pAd is
    std::shared_ptr<clHouseConsentForm> pForm;
    std::function<void(const clAdError*)> pOnFormDismissed;
};
