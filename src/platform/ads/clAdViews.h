#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the advertising SDK hands the game: errors, values, views, adverts and the consent form.

struct clAdError {
    std::string pMessage;
};

// A paid event's value, in micro-units of the currency.
struct clAdValue {
    int64_t pValueMicros = 0;
    std::string pCurrencyCode;
};

struct clAdReward {
    double pAmount = 0.0;
    std::string pType;
};

// The state of the SDK's adapters once it has started.
struct clAdInitStatus {
    std::string pDescription;
};

enum class enConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct stConsentRequest {
    bool pTagForUnderAgeOfConsent = false;
};

enum class enAdSize { SmartBanner = 0, MediumRectangle = 1 };

// The full-width banner at the bottom of the screen covers this share of the screen's height;
// menu layouts keep that strip free of buttons at every aspect.
inline constexpr float cBANNER_HEIGHT_FRACTION = 0.08f;
enum class enAdPosition { Bottom = 0, Center = 1 };

// The events an advert raises; any may be left empty. Banner views also raise the two load
// events; full-screen adverts report their loads through the load callback instead.
struct stAdEvents {
    std::function<void(const clAdValue&)> pOnAdPaid;
    std::function<void()> pOnAdImpressionRecorded;
    std::function<void()> pOnAdClicked;
    std::function<void()> pOnAdFullScreenContentOpened;
    std::function<void()> pOnAdFullScreenContentClosed;
    std::function<void(const clAdError&)> pOnAdFullScreenContentFailed;
    std::function<void()> pOnBannerAdLoaded;
    std::function<void(const clAdError&)> pOnBannerAdLoadFailed;
};

class clBannerView {
public:
    virtual ~clBannerView() = default;
    virtual void mLoadAd() = 0;  // with a new ad request
    virtual void mShow() = 0;
    virtual void mHide() = 0;
    virtual void mDestroy() = 0;
    virtual std::string mGetResponseInfo() const = 0;

    stAdEvents pEvents;
};

class clFullScreenAd {
public:
    virtual ~clFullScreenAd() = default;
    virtual bool mCanShowAd() const = 0;
    virtual void mDestroy() = 0;
    virtual std::string mGetResponseInfo() const = 0;

    stAdEvents pEvents;
};

class clInterstitialAd : public clFullScreenAd {
public:
    virtual void mShow() = 0;
};

class clRewardedAd : public clFullScreenAd {
public:
    virtual void mShow(std::function<void(const clAdReward&)> aOnUserEarnedReward) = 0;
};

class clConsentForm {
public:
    virtual ~clConsentForm() = default;
    // The callback runs when the player has dismissed the form, with an error if it could not show.
    virtual void mShow(std::function<void(const clAdError* aError)> aOnDismissed) = 0;
};
