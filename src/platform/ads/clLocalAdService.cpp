/*
 * Answers advert and consent requests inside the program: results come back as callbacks that
 * mPost puts into pQueue. The queue is emptied by mFrameStep, which the layer calls, so mPost also
 * sees to it that a layer exists. Full-screen adverts share one slot, pCard with pCardState, which
 * mShowFullScreen fills and closing or destroying empties; the consent form has a slot of its own,
 * pForm. Posted advert events hold their advert weakly and test pDestroyed, so an advert that was
 * dropped or destroyed hears nothing more.
 */
#include "src/platform/ads/clLocalAdService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/platform/ads/clHouseAdsLayer.h"
#include "src/platform/ads/clHouseBannerView.h"
#include "src/platform/ads/clHouseConsentForm.h"
#include "src/platform/ads/clHouseInterstitialAd.h"
#include "src/platform/ads/clHouseRewardedAd.h"
#include "src/settings.h"

namespace {

constexpr const char* kAnswerAgree = "agree";
constexpr const char* kAnswerDisagree = "disagree";

// The cast matters for bytes above 127: toupper is undefined for negative values other than EOF.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// True for empty text as well; mIsValidUnitId checks the length before it relies on this.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An unknown country is empty and counts as not European, so Auto mode does not ask there. The
// match is exact and relies on the constructor having put the country in upper case.
bool isEuropean(const std::string& aCountry) {
    const auto& codes = clGameData::cCOUNTRY_CODES_EU;
    return !aCountry.empty() &&
           std::any_of(codes.begin(), codes.end(), [&](const char* code) { return aCountry == code; });
}

// Calls an advert's event handler through a copy: the handler may replace or drop the advert.
template <class Handler, class... Args>
void fire(const Handler& aHandler, const Args&... aArgs) {
    // An empty handler is skipped, so an advert need not have all its events set.
    if (Handler handler = aHandler) handler(aArgs...);
}

}  // namespace

// The country comes from the set-up, then from the settings, then from the system locale, and is
// put in upper case: "de" becomes "DE". The view looks into pSetup because aSetup has already been
// moved from.
clLocalAdService::clLocalAdService(stSetup aSetup) : pSetup(std::move(aSetup)) {
    const std::string_view chosen = !pSetup.pCountry.empty() ? std::string_view(pSetup.pCountry)
                                                             : std::string_view(settings::cAD_SERVICE_COUNTRY);
    pCountry = chosen.empty() ? mSystemTerritory() : upper(chosen);
}

// The local service has no app to pause and raises its events on the main thread in any case.
void clLocalAdService::mSetiOSAppPauseOnBackground(bool /*aPause*/) {}
void clLocalAdService::mSetRaiseAdEventsOnMainThread(bool /*aMainThread*/) {}

// Consent.

bool clLocalAdService::mConsentApplies() const {
    // Required asks even where the country is unknown; NotRequired fails both tests.
    return pSetup.pConsent == enConsentMode::Required ||
           (pSetup.pConsent == enConsentMode::Auto && isEuropean(pCountry));
}

std::string clLocalAdService::mConsentFilePath() { return engine::files::dataDirectory() + cCONSENT_FILE; }

// Gives nothing for a missing file, an unreadable one or any other text; the last two also log a
// warning. Trailing white space is cut before the comparison because mAnswerForm ends the word
// with a line break.
std::optional<clLocalAdService::enAnswer> clLocalAdService::mStoredAnswer() const {
    const std::string path = mConsentFilePath();
    if (!engine::files::exists(path)) return std::nullopt;
    const engine::files::ReadResult read = engine::files::readAll(path);
    std::string text(read.bytes.begin(), read.bytes.end());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (read.ok && text == kAnswerAgree) return enAnswer::Agree;
    if (read.ok && text == kAnswerDisagree) return enAnswer::Disagree;
    engine::log("WARNING: house adverts: " + path + " holds no consent answer" +
                (read.ok ? std::string() : " (" + read.error + ")") + "; consent is asked for again");
    return std::nullopt;
}

// The order decides: where consent does not apply no answer matters, an answer from this run
// counts in both modes that ask, and a stored one counts in Auto only. In Required mode a file
// that says "agree" therefore still gives Required until the player answers again.
enConsentStatus clLocalAdService::mDecideStatus() const {
    if (!mConsentApplies()) return enConsentStatus::NotRequired;
    if (pAnsweredThisRun) return enConsentStatus::Obtained;
    if (pSetup.pConsent == enConsentMode::Auto && mStoredAnswer()) return enConsentStatus::Obtained;
    return enConsentStatus::Required;
}

// The status is decided at once and only the callback waits, so mGetConsentStatus gives the new
// value before aOnUpdated runs.
void clLocalAdService::mRequestConsentInfoUpdate(const stConsentRequest& /*aRequest*/,
                                                 std::function<void(const clAdError* aError)> aOnUpdated) {
    // Nothing here depends on the player's age: house adverts are the same for everyone.
    pStatus = mDecideStatus();
    mPost(cCONSENT_UPDATE_DELAY, [onUpdated = std::move(aOnUpdated)] { onUpdated(nullptr); });
}

// Still true after an answer, so a form can be loaded again.
bool clLocalAdService::mIsConsentFormAvailable() const {
    return pStatus == enConsentStatus::Required || pStatus == enConsentStatus::Obtained;
}

void clLocalAdService::mLoadConsentForm(
    std::function<void(std::shared_ptr<clConsentForm> aForm, const clAdError* aError)> aOnLoaded) {
    // Availability is tested when the callback runs, so it follows the status of that moment and
    // not that of the request. The error lives on the stack, and the receiver may read it only
    // during the call.
    mPost(cFORM_LOAD_DELAY, [this, onLoaded = std::move(aOnLoaded)] {
        if (!mIsConsentFormAvailable()) {
            const clAdError error{"No consent form is available: consent is not asked for here."};
            onLoaded(nullptr, &error);
            return;
        }
        onLoaded(std::make_shared<clHouseConsentForm>(weak_from_this()), nullptr);
    });
}

void clLocalAdService::mShowConsentForm(std::shared_ptr<clHouseConsentForm> aForm,
                                        std::function<void(const clAdError*)> aOnDismissed) {
    // One form at a time: a second one is refused through the queue, and the first keeps its own
    // callback.
    if (pForm) {
        mPost(0.0, [onDismissed = std::move(aOnDismissed)] {
            const clAdError error{"A consent form is already on screen."};
            onDismissed(&error);
        });
        return;
    }
    pForm = std::move(aForm);
    pOnFormDismissed = std::move(aOnDismissed);
    // Nothing is posted on this path, so the layer that draws the form has to be asked for here.
    mEnsureLayer();
    engine::Trace::write("popup", "AdConsent");
}

// Later leaves the status alone and writes nothing; the form just goes away. A real answer is
// noted in pAnsweredThisRun before the file is written, so a failed write loses it for later runs
// but not for this one.
void clLocalAdService::mAnswerForm(enAnswer aAnswer) {
    if (!pForm) return;
    if (aAnswer != enAnswer::Later) {
        pAnsweredThisRun = true;
        pStatus = enConsentStatus::Obtained;
        const std::string text = std::string(aAnswer == enAnswer::Agree ? kAnswerAgree : kAnswerDisagree) + "\n";
        std::string error;
        if (!engine::files::writeAtomic(mConsentFilePath(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                        &error))
            engine::log("WARNING: house adverts: the consent answer holds for this run only: " + error);
    }
    pForm.reset();
    // The exchange empties pOnFormDismissed for the next form and makes the callback run once.
    // pForm is already clear by then, so the receiver may show another form from inside the
    // callback.
    mPost(0.0, [onDismissed = std::exchange(pOnFormDismissed, nullptr)] { onDismissed(nullptr); });
}

// Start-up.

const char* clLocalAdService::mServeName(enServe aServe) {
    switch (aServe) {
        case enServe::NoFill:
            return "no-fill";
        case enServe::FailLoad:
            return "fail-load";
        case enServe::FailShow:
            return "fail-show";
        case enServe::House:
            break;
    }
    return "house";
}

// Initialisation succeeds whatever pServe is; the mode only appears in the description. The status
// is a local of the callback, so its pointer is good only during the call.
void clLocalAdService::mInitialize(std::function<void(const clAdInitStatus* aStatus)> aOnInitialized) {
    std::string description = std::string("local house adverts, serving ") + mServeName(pSetup.pServe);
    mPost(cINITIALIZE_DELAY, [onInitialized = std::move(aOnInitialized), description = std::move(description)] {
        const clAdInitStatus status{description};
        onInitialized(&status);
    });
}

// Loads.

bool clLocalAdService::mIsValidUnitId(std::string_view aUnitId) {
    constexpr std::string_view prefix = "ca-app-pub-";
    // The length must be 11 + 16 + 1 + 10 = 38. Testing it first keeps the index and the substr
    // calls below within the text.
    if (aUnitId.size() != prefix.size() + 16 + 1 + 10 || aUnitId.substr(0, prefix.size()) != prefix) return false;
    // rest has 27 characters: 0 to 15 are digits, 16 is the slash and 17 to 26 are digits again.
    const std::string_view rest = aUnitId.substr(prefix.size());
    return allDigits(rest.substr(0, 16)) && rest[16] == '/' && allDigits(rest.substr(17));
}

std::string clLocalAdService::mResponseInfo(const std::string& aUnitId) { return "house advert Gyrolane, unit " + aUnitId; }

// A malformed id is reported before the serving mode is looked at. FailShow gives no error here,
// since its adverts load normally and fail in mShowFullScreen.
std::optional<clAdError> clLocalAdService::mLoadError(const std::string& aUnitId) const {
    if (!mIsValidUnitId(aUnitId)) return clAdError{"Invalid ad unit id: '" + aUnitId + "'."};
    if (pSetup.pServe == enServe::NoFill) return clAdError{"No fill."};
    if (pSetup.pServe == enServe::FailLoad) return clAdError{"Network error: the advert server could not be reached."};
    return std::nullopt;
}

std::shared_ptr<clBannerView> clLocalAdService::mCreateBannerView(const std::string& aUnitId, enAdSize aSize,
                                                                  enAdPosition aPosition) {
    // The caller owns the view. pBanners refers to it weakly and is cleared of expired entries at
    // each creation, so the list does not grow with views long gone.
    auto view = std::make_shared<clHouseBannerView>(weak_from_this(), aUnitId, aSize, aPosition);
    std::erase_if(pBanners, [](const std::weak_ptr<clHouseBannerView>& b) { return b.expired(); });
    pBanners.push_back(view);
    mEnsureLayer();
    return view;
}

// A view that loads again keeps its advert until the new one comes.
void clLocalAdService::mLoadBanner(const std::shared_ptr<clHouseBannerView>& aView) {
    // Success or failure is settled at the request and delivered a second later. The view is held
    // weakly meanwhile, so the wait does not keep a dropped view alive.
    mPost(cAD_LOAD_DELAY, [weak = std::weak_ptr<clHouseBannerView>(aView), error = mLoadError(aView->pUnitId)] {
        const std::shared_ptr<clHouseBannerView> view = weak.lock();
        if (!view || view->pDestroyed) return;
        if (error) {
            fire(view->pEvents.pOnBannerAdLoadFailed, *error);
            return;
        }
        view->pLoaded = true;
        view->pImpressionDue = true;
        fire(view->pEvents.pOnBannerAdLoaded);
    });
}

void clLocalAdService::mLoadInterstitial(
    const std::string& aUnitId, std::function<void(std::shared_ptr<clInterstitialAd>, const clAdError*)> aOnLoaded) {
    // The advert is made only when the callback runs, and the receiver has to keep the pointer or
    // the advert is gone after the call. One of the two arguments is null: the advert on failure,
    // the error on success.
    mPost(cAD_LOAD_DELAY, [this, aUnitId, error = mLoadError(aUnitId), onLoaded = std::move(aOnLoaded)] {
        if (error) onLoaded(nullptr, &*error);
        else onLoaded(std::make_shared<clHouseInterstitialAd>(weak_from_this(), aUnitId), nullptr);
    });
}

void clLocalAdService::mLoadRewarded(const std::string& aUnitId,
                                     std::function<void(std::shared_ptr<clRewardedAd>, const clAdError*)> aOnLoaded) {
    mPost(cAD_LOAD_DELAY, [this, aUnitId, error = mLoadError(aUnitId), onLoaded = std::move(aOnLoaded)] {
        if (error) onLoaded(nullptr, &*error);
        else onLoaded(std::make_shared<clHouseRewardedAd>(weak_from_this(), aUnitId), nullptr);
    });
}

// Full-screen adverts.

void clLocalAdService::mShowFullScreen(std::shared_ptr<clFullScreenAd> aAd, stHouseAdState& aState,
                                       std::function<void(const clAdReward&)> aOnReward) {
    if (aState.pDestroyed) return;
    // Failures go through the queue like other events. state points into the advert, so it may be
    // read only after the lock has shown that the advert still exists.
    const auto fail = [&](std::string message) {
        mPost(0.0, [weak = std::weak_ptr<clFullScreenAd>(aAd), state = &aState, error = clAdError{std::move(message)}] {
            if (const std::shared_ptr<clFullScreenAd> ad = weak.lock(); ad && !state->pDestroyed)
                fire(ad->pEvents.pOnAdFullScreenContentFailed, error);
        });
    };
    if (aState.pUsed) return fail("The advert has already been shown.");
    // Tested before pUsed is set, so an advert refused because of another one can still be shown
    // later.
    if (pCard.pAd) return fail("Another full-screen advert is on screen.");
    // Set ahead of the fail-show test, so a failed show uses the advert up too.
    aState.pUsed = true;
    if (pSetup.pServe == enServe::FailShow) return fail("The advert could not be shown.");
    // A braced list is evaluated from left to right, so the handler is tested for pRewarded before
    // it is moved into the card. An advert shown without a handler gets a card with no countdown.
    pCard = {std::move(aAd), static_cast<bool>(aOnReward), engine::Time::realTimeSinceStart(), false, std::move(aOnReward)};
    pCardState = &aState;
    mEnsureLayer();
    engine::Trace::write("advert", pCard.pRewarded ? "rewarded" : "interstitial");
    mPostCardEvent([](stAdEvents& events) { fire(events.pOnAdFullScreenContentOpened); });
    mPostCardEvent([](stAdEvents& events) { fire(events.pOnAdImpressionRecorded); });
}

// Needs a card on screen, as the advert and its state are taken from it now. The event can then
// still arrive after the card is cleared, provided that somebody else keeps the advert alive.
void clLocalAdService::mPostCardEvent(std::function<void(stAdEvents&)> aFire) {
    mPost(0.0, [weak = std::weak_ptr<clFullScreenAd>(pCard.pAd), state = pCardState, aFire = std::move(aFire)] {
        if (const std::shared_ptr<clFullScreenAd> ad = weak.lock(); ad && !state->pDestroyed) aFire(ad->pEvents);
    });
}

void clLocalAdService::mTakeOffScreen(const clFullScreenAd& aAd) {
    // Compares identity, so destroying an advert that is not on screen leaves another advert's
    // card alone.
    if (pCard.pAd.get() != &aAd) return;
    pCard = {};
    pCardState = nullptr;
}

void clLocalAdService::mTapCard(bool aOnCloseButton) {
    if (!pCard.pAd) return;
    if (!aOnCloseButton) {
        mPostCardEvent([](stAdEvents& events) { fire(events.pOnAdClicked); });
        return;
    }
    // Posted before the card is cleared, because mPostCardEvent reads the advert from pCard.
    // Clearing also ends the countdown: a rewarded card closed after 3 seconds grants nothing.
    mPostCardEvent([](stAdEvents& events) { fire(events.pOnAdFullScreenContentClosed); });
    pCard = {};
    pCardState = nullptr;
    engine::Trace::write("advert", "closed");
}

int clLocalAdService::mRewardSecondsLeft() const {
    if (!pCard.pRewarded || pCard.pRewardGiven) return 0;
    const double left = cREWARD_SECONDS - (engine::Time::realTimeSinceStart() - pCard.pShownAt);
    // Rounded up: 1.2 seconds after showing, 3.8 are left and the result is 4. The floor of 1
    // covers the moment when the time is over but mFrameStep has not yet marked the reward, so 0
    // is kept for cards with nothing pending.
    return std::max(1, static_cast<int>(std::ceil(left)));
}

// The layer.

void clLocalAdService::mFrameStep() {
    // Delivery comes first, so a reward that falls due below waits for a later frame step.
    pQueue.mDeliverDue();
    if (!pCard.pRewarded || pCard.pRewardGiven) return;
    if (engine::Time::realTimeSinceStart() - pCard.pShownAt < cREWARD_SECONDS) return;
    // Marked before posting, so that the following frames do not grant it again. The callback
    // takes its own copy of pOnReward, which outlasts the card if the player closes it in between.
    pCard.pRewardGiven = true;
    mPost(0.0, [weak = std::weak_ptr<clFullScreenAd>(pCard.pAd), state = pCardState, onReward = pCard.pOnReward] {
        if (const std::shared_ptr<clFullScreenAd> ad = weak.lock(); ad && !state->pDestroyed && onReward)
            onReward(clAdReward{cREWARD_AMOUNT, cREWARD_TYPE});
    });
}

// The result owns its views, so none of them can vanish while the caller works through the list.
std::vector<std::shared_ptr<clHouseBannerView>> clLocalAdService::mBannersOnScreen() const {
    std::vector<std::shared_ptr<clHouseBannerView>> shown;
    for (const std::weak_ptr<clHouseBannerView>& weak : pBanners)
        if (std::shared_ptr<clHouseBannerView> view = weak.lock(); view && view->mIsOnScreen())
            shown.push_back(std::move(view));
    return shown;
}

void clLocalAdService::mBannerDrawn(clHouseBannerView& aView) {
    // Only the first drawing after a successful load gets past this test: a view loaded once and
    // drawn in 600 frames records one impression.
    if (!aView.pImpressionDue) return;
    aView.pImpressionDue = false;
    engine::Trace::write("advert", "banner");
    mPost(0.0, [weak = aView.weak_from_this()] {
        if (const std::shared_ptr<clHouseBannerView> view = weak.lock(); view && !view->pDestroyed)
            fire(view->pEvents.pOnAdImpressionRecorded);
    });
}

void clLocalAdService::mTapBanner(const std::shared_ptr<clHouseBannerView>& aView) {
    mPost(0.0, [weak = std::weak_ptr<clHouseBannerView>(aView)] {
        if (const std::shared_ptr<clHouseBannerView> view = weak.lock(); view && !view->pDestroyed)
            fire(view->pEvents.pOnAdClicked);
    });
}

// A delay of 0 goes through the queue too, so callers do not get their callback in the middle of
// their own request.
void clLocalAdService::mPost(double aDelaySeconds, std::function<void()> aCallback) {
    pQueue.mPost(aDelaySeconds, std::move(aCallback));
    mEnsureLayer();
}

void clLocalAdService::mEnsureLayer() {
    if (pLayer) return;
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    // Without a runtime nothing is made and nothing is logged; callbacks stay queued, and the next
    // call tries again.
    if (!runtime) return;
    engine::SceneObject* object = runtime->scene().instantiate(cLAYER_TEMPLATE);
    clHouseAdsLayer* layer = object ? object->getComponent<clHouseAdsLayer>() : nullptr;
    if (!layer) {
        // An object that lacks the layer component is taken out of the scene again, or each
        // further attempt would leave one behind.
        if (object) runtime->scene().destroy(*object);
        if (!pLayerMissingLogged)
            engine::log(std::string("ERROR: house adverts: no template ") + cLAYER_TEMPLATE +
                        " with the house adverts layer; nothing is shown and no advert event comes");
        pLayerMissingLogged = true;
        return;
    }
    // Held weakly, so a layer in the scene does not keep the service alive.
    layer->pService = weak_from_this();
    pLayer = layer;
}

// "de_DE.UTF-8@euro": the letters after '_', up to '.' or '@'. The first variable that is set
// decides, as the C library's own look-up does.
std::string clLocalAdService::mSystemTerritory() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        const size_t underscore = locale.find('_');
        // A variable that is set but names no territory ends the search: with LC_ALL=C and
        // LANG=de_DE.UTF-8 the result is empty.
        if (underscore == std::string_view::npos) return {};
        return upper(locale.substr(underscore + 1));
    }
    return {};
}
