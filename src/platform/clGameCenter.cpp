/*
 * Passes authentication, score and achievement requests to the active social service and keeps the
 * achievements it last loaded. The service answers through callbacks that may come during the call
 * or later; those that need the instance hold it weakly and do nothing once it is gone. A
 * successful progress report loads the list again, so later lookups and additions start from the
 * service's figures.
 */
#include "src/platform/clGameCenter.h"

#include "engine/platform/Log.h"

std::shared_ptr<clGameCenter>& clGameCenter::mSlot() {
    static std::shared_ptr<clGameCenter> instance;
    return instance;
}

clGameCenter& clGameCenter::pInstance() {
    if (!mSlot()) {
        mSlot() = std::make_shared<clGameCenter>();
        // The slot is filled first, so a callback that reaches pInstance during authentication
        // finds this instance instead of making another. Shared ownership is also what makes
        // weak_from_this work.
        mSlot()->mInitialize();
    }
    return *mSlot();
}

void clGameCenter::mRestoreDefaults() { mSlot().reset(); }

void clGameCenter::mInitialize() {
    if (!clSocialService::mActive().mIsAuthenticated()) mAuthenticate();
}

void clGameCenter::mAuthenticate() {
    // The service may answer after the instance is gone (tests drop it); then nobody listens.
    std::weak_ptr<clGameCenter> self = weak_from_this();
    clSocialService::mActive().mAuthenticate([self](bool aSuccess) {
        if (auto gc = self.lock()) gc->mProcessAuthentication(aSuccess);
    });
}

bool clGameCenter::mIsUserAuthenticated() {
    const bool authenticated = clSocialService::mActive().mIsAuthenticated();
    if (!authenticated) engine::log("User not Authenticated");
    return authenticated;
}

// Signing in does not open the display afterwards, because mProcessAuthentication only logs; the
// user has to ask again.
void clGameCenter::mShowLeaderboardUI() {
    if (mIsUserAuthenticated())
        clSocialService::mActive().mShowLeaderboard();
    else
        mAuthenticate();
}

void clGameCenter::mShowAchievementUI() {
    if (mIsUserAuthenticated())
        clSocialService::mActive().mShowAchievements();
    else
        mAuthenticate();
}

void clGameCenter::mReportScore(int64_t aScore, const std::string& aLeaderBoardID) {
    if (!mIsUserAuthenticated()) return;
    engine::log("Reporting score " + std::to_string(aScore) + " on leaderboard " + aLeaderBoardID);
    clSocialService::mActive().mReportScore(aScore, aLeaderBoardID, [](bool aSuccess) {
        engine::log(aSuccess ? "Reported score successfully" : "Failed to report score");
    });
}

bool clGameCenter::mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd) {
    const stAchievement* loaded = mGetAchievement(aAchievementID);
    // With 40 percent loaded and 25 to add, 65 is reported; without a loaded entry, 25. The sum is
    // taken before the report, whose answer may replace the list that loaded points into.
    const float progress = loaded ? static_cast<float>(loaded->pPercentComplete) + aPercentageToAdd : aPercentageToAdd;
    return mReportAchievementProgress(aAchievementID, progress);
}

bool clGameCenter::mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted) {
    if (!clSocialService::mActive().mIsAuthenticated()) {
        engine::log("ERROR: GameCenter user not authenticated");
        return false;
    }
    // Judged by the loaded list alone: with nothing loaded, the report is sent even for a finished
    // achievement.
    if (mIsAchievementComplete(aAchievementID)) return true;
    // Shared with the callback, which may run after this call has returned.
    auto succeeded = std::make_shared<bool>(false);
    std::weak_ptr<clGameCenter> self = weak_from_this();
    clSocialService::mActive().mReportProgress(aAchievementID, aProgressCompleted, [succeeded, self](bool aSuccess) {
        *succeeded = aSuccess;
        if (!aSuccess) {
            engine::log("Failed to report progress");
            return;
        }
        if (auto gc = self.lock()) gc->mLoadAchievements();
        engine::log("Successfully reported progress");
    });
    // Still false when the service has not answered yet, so false does not prove a failure.
    return *succeeded;
}

void clGameCenter::mLoadAchievements() {
    std::weak_ptr<clGameCenter> self = weak_from_this();
    clSocialService::mActive().mLoadAchievements([self](std::vector<stAchievement> aAchievements) {
        if (auto gc = self.lock()) gc->mProcessLoadedAchievements(std::move(aAchievements));
    });
}

void clGameCenter::mProcessAuthentication(bool aSuccess) {
    engine::log(aSuccess ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void clGameCenter::mProcessLoadedAchievements(std::vector<stAchievement> aAchievements) {
    // The old list goes even when the answer is empty; pAchievements is then unset, not an empty
    // list.
    pAchievements.reset();
    if (aAchievements.empty()) {
        engine::log("Error: no achievements found");
        return;
    }
    engine::log("Got " + std::to_string(aAchievements.size()) + " achievements");
    pAchievements = std::move(aAchievements);
}

// The pointer leads into pAchievements and is valid only until the list is loaded again or reset.
const clGameCenter::stAchievement* clGameCenter::mGetAchievement(const std::string& aAchievementID) const {
    if (!pAchievements) return nullptr;
    for (const stAchievement& a : *pAchievements)
        if (a.pIdentifier == aAchievementID) return &a;
    return nullptr;
}

bool clGameCenter::mIsAchievementComplete(const std::string& aAchievementID) const {
    const stAchievement* a = mGetAchievement(aAchievementID);
    return a && a->pCompleted;
}

void clGameCenter::mResetAchievementsHandler(bool aStatus) {
    if (!aStatus) {
        engine::log("Achievements reset failure!");
        return;
    }
    // Dropped before the reload, so lookups find nothing until the service has answered.
    pAchievements.reset();
    mLoadAchievements();
    engine::log("Achievements successfully resetted!");
}
