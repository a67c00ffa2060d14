#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "src/platform/ads/clAdService.h"

namespace flowtest {

// An advertising service that needs no consent form, starts at once and has an interstitial to
// give or not (`interstitialFill`). Like the real one, it answers in a later frame step than the
// call: its answers wait until deliver(), which an AdServiceDriver calls every frame step.
class AdServiceDouble : public clAdService {
public:
    class Interstitial : public clInterstitialAd {
    public:
        bool canShow = true;
        int shows = 0;
        void mShow() override {
            ++shows;
            canShow = false;
        }
        bool mCanShowAd() const override { return canShow; }
        void mDestroy() override { canShow = false; }
        std::string mGetResponseInfo() const override { return "test interstitial"; }
    };

    bool interstitialFill = true;
    std::shared_ptr<Interstitial> interstitial;  // the one loaded last
    int interstitialLoads = 0;

    void deliver() {
        std::vector<std::function<void()>> due;
        due.swap(pending_);
        for (auto& answer : due) answer();
    }
    // The player closes the interstitial on screen.
    void closeInterstitial() {
        if (interstitial && interstitial->pEvents.pOnAdFullScreenContentClosed)
            interstitial->pEvents.pOnAdFullScreenContentClosed();
    }

    void mSetiOSAppPauseOnBackground(bool) override {}
    void mSetRaiseAdEventsOnMainThread(bool) override {}
    void mRequestConsentInfoUpdate(const stConsentRequest&, std::function<void(const clAdError*)> aOnUpdated) override {
        later([aOnUpdated] { aOnUpdated(nullptr); });
    }
    enConsentStatus mGetConsentStatus() const override { return enConsentStatus::NotRequired; }
    bool mIsConsentFormAvailable() const override { return false; }
    void mLoadConsentForm(std::function<void(std::shared_ptr<clConsentForm>, const clAdError*)> aOnLoaded) override {
        later([aOnLoaded] {
            const clAdError none{"no form"};
            aOnLoaded(nullptr, &none);
        });
    }
    void mInitialize(std::function<void(const clAdInitStatus*)> aOnInitialized) override {
        later([aOnInitialized] {
            const clAdInitStatus status{"ready"};
            aOnInitialized(&status);
        });
    }
    std::shared_ptr<clBannerView> mCreateBannerView(const std::string&, enAdSize, enAdPosition) override {
        return std::make_shared<Banner>();
    }
    void mLoadInterstitial(const std::string&,
                           std::function<void(std::shared_ptr<clInterstitialAd>, const clAdError*)> aOnLoaded) override {
        ++interstitialLoads;
        if (!interstitialFill) {
            later([aOnLoaded] {
                const clAdError noFill{"no fill"};
                aOnLoaded(nullptr, &noFill);
            });
            return;
        }
        interstitial = std::make_shared<Interstitial>();
        later([aOnLoaded, ad = interstitial] { aOnLoaded(ad, nullptr); });
    }
    void mLoadRewarded(const std::string&,
                       std::function<void(std::shared_ptr<clRewardedAd>, const clAdError*)> aOnLoaded) override {
        later([aOnLoaded] {
            const clAdError noFill{"no fill"};
            aOnLoaded(nullptr, &noFill);
        });
    }

private:
    class Banner : public clBannerView {
    public:
        void mLoadAd() override {}
        void mShow() override {}
        void mHide() override {}
        void mDestroy() override {}
        std::string mGetResponseInfo() const override { return "test banner"; }
    };

    void later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
    std::vector<std::function<void()>> pending_;
};

// Hands the service's answers to the game in the frame steps, as the SDK's main-thread events are.
class AdServiceDriver : public engine::Behaviour {
public:
    AdServiceDouble* service = nullptr;
    void frameStep() override {
        if (service) service->deliver();
    }
};

}  // namespace flowtest
