/*
 * Stands between the game and the active social service with one shared instance. Scores are
 * passed on only on Android and only after GooglePlaySignIn has been answered with success; before
 * that, mReportScore drops them silently. Opening the leaderboard display depends on neither
 * condition.
 */
#include "src/platform/clGameCenterWrapper.h"

#include "engine/platform/Application.h"
#include "src/platform/clSocialService.h"
#include "src/settings.h"

namespace {
bool onAndroid() { return engine::Application::platform() == engine::Platform::Android; }
}  // namespace

bool clGameCenterWrapper::isGooglePlaySignedIn = false;
const std::string clGameCenterWrapper::cANDROID_LEADERBOARD_ID = settings::cANDROID_LEADERBOARD_ID;
const std::string clGameCenterWrapper::cIOS_LEADERBOARD_ID = settings::cIOS_LEADERBOARD_ID;

std::shared_ptr<clGameCenterWrapper>& clGameCenterWrapper::mSlot() {
    static std::shared_ptr<clGameCenterWrapper> instance;
    return instance;
}

clGameCenterWrapper& clGameCenterWrapper::pInstance() {
    if (!mSlot()) mSlot() = std::make_shared<clGameCenterWrapper>();
    return *mSlot();
}

void clGameCenterWrapper::mRestoreDefaults() {
    // The flag is static and outlives the instance, so it has to be cleared separately.
    mSlot().reset();
    isGooglePlaySignedIn = false;
}

void clGameCenterWrapper::mShowLeaderboard() {
    // No platform's leaderboard is opened from here: the bridge only knows where it runs.
}

void clGameCenterWrapper::mShowLocalLeaderboard() {
    mShowLeaderboard();
    clSocialService::mActive().mShowLeaderboard();
}

bool clGameCenterWrapper::mIsUserAuthenticated() const { return onAndroid() && isGooglePlaySignedIn; }

void clGameCenterWrapper::mReportScore(int64_t aScore, const std::string&) {
    if (!mIsUserAuthenticated()) return;
    clSocialService::mActive().mReportScore(aScore, cANDROID_LEADERBOARD_ID, [](bool) {});
}

void clGameCenterWrapper::GooglePlaySignIn() {
    if (!onAndroid()) return;
    std::weak_ptr<clGameCenterWrapper> self = weak_from_this();
    clSocialService::mActive().mAuthenticate([self](bool aSuccess) {
        // Each answer overwrites the flag, so a failed attempt also ends an earlier sign-in. Only
        // the pending action needs a living instance, hence the weak pointer.
        isGooglePlaySignedIn = aSuccess;
        if (auto wrapper = self.lock()) wrapper->googlePlayActionRequestType = GOOGLE_ACTION_NONE;
    });
}
