#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "src/platform/ads/clAdViews.h"

class clAdService;

// Asks for advertising consent, starts the advertising SDK, keeps a banner at the bottom of the
// screen and decides, level by level, when an interstitial is due between a finished level and
// its results. Rewarded adverts are loaded by the same pacing rule; nothing in the game shows
// them. Lives on "Managers/AdManager" for the whole run.
class clAdManager : public engine::Behaviour {
public:
    enum class enPrgCtrl { Null = 0, AppTrackingStatus = 1, RequestConsent = 2, ConsentStatus = 3, Initiate = 4 };

    struct stRequest {
        bool pBanner = false;
        bool pInterstitial = false;  // an interstitial is due now
        bool pVideoReward = false;   // a rewarded advert is loaded for use and not used yet
    };
    struct stCounter {
        int32_t pBanner = 0;
        int32_t pInterstitial = 0;
        int32_t pVideoReward = 0;
    };
    // Seconds on the pacing clock (mNow).
    struct stTimeSpan {
        double pInterstitial = 0.0;
        double pReward = 0.0;
    };

    static constexpr float cCONSENT_TIMEOUT_DURATION = 10.0f;
    static constexpr int32_t cREQUEST_COUNT_BANNER = 1;
    static constexpr int32_t cREQUEST_COUNT_INTER = 3;
    static constexpr int32_t cREQUEST_COUNT_VIDEO_REWARD = 2;
    static constexpr double cREQUEST_TIME_INTERSTITIAL = 45.0;
    static constexpr double cREQUEST_TIME_REWARD = 60.0;
    static constexpr std::array<int32_t, 3> cSUPPRESS_BANNER_APP_ID{1, 17, 61};

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    float pConsentTimeout = 0.0f;
    bool pFirstRun = true;
    bool pSuppressBanners = false;
    stCounter pCounter;
    stTimeSpan pTimeSpan;
    stRequest pRequest;
    // The game's number, looked up in cSUPPRESS_BANNER_APP_ID; the game's own unless a test sets it.
    int32_t pAppId;

    clAdManager();

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;

    void mAvaliate();
    bool mIsInterstitialLoaded() const;
    void mShowInterstitial();

    void mLoadBanner();
    void mShowBanner();
    void mHideBanner();
    void mRequestMRec();
    void mLoadMRec();
    void mShowMRec();
    void mHideMRec();
    void mResetMRec();
    void mRequestInterstitial();
    void mRequestVideoReward();
    void mShowVideoReward();
    bool mIsVideoRewardLoaded() const;

    // The pacing rule's "current local time": the engine's real-time clock, which follows the
    // wall clock in a normal run and the fixed frame time in a reproducible one.
    static double mNow();

private:
    void LoadConsentForm();
    void OnConsentInfoUpdated(const clAdError* aError);
    void OnLoadConsentForm(std::shared_ptr<clConsentForm> aForm, const clAdError* aError);
    void OnShowForm(const clAdError* aError);
    void OnInitialized(const clAdInitStatus* aStatus);
    void mRequestBanner();
    void mDestroyBanner();
    void mDestroyMRec();
    void mDestroyInterstitial();
    void mDestroyVideoReward();
    void RegisterEventHandlers(clBannerView& aView);
    void RegisterEventHandlers(clInterstitialAd& aAd);
    void RegisterEventHandlers(clRewardedAd& aAd);
    void OnInterstitialLoaded(std::shared_ptr<clInterstitialAd> aAd, const clAdError* aError);
    void OnRewardedLoaded(std::shared_ptr<clRewardedAd> aAd, const clAdError* aError);
    void mConsentStatusStep();
    // Tells the game flow controller to show the finished level's results.
    static void mShowGameResults();

    std::shared_ptr<clBannerView> _bannerView;
    std::shared_ptr<clBannerView> _mRecView;
    std::shared_ptr<clInterstitialAd> _interstitialAd;
    std::shared_ptr<clRewardedAd> _rewardedAd;
    std::shared_ptr<clConsentForm> _consentForm;
};
