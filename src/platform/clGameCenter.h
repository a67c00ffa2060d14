#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/clSocialService.h"

// The fuller leaderboard bridge: authentication, score reports and achievements over the active
// social service. One instance, made (and authenticated) on first use. Nothing in the game
// reaches it yet. Every failure the service reports ends in a log line; nothing is retried.
class clGameCenter : public std::enable_shared_from_this<clGameCenter> {
public:
    using stAchievement = clSocialService::stAchievement;

    // The achievements last loaded, or none.
    std::optional<std::vector<stAchievement>> pAchievements;

    static clGameCenter& pInstance();
    // Drops the instance (a new run in the same process: tests).
    static void mRestoreDefaults();

    // Starts an authentication unless the local user already is authenticated.
    void mInitialize();
    bool mIsUserAuthenticated();
    // Opens the display when authenticated; otherwise starts an authentication instead.
    void mShowLeaderboardUI();
    void mShowAchievementUI();
    void mReportScore(int64_t aScore, const std::string& aLeaderBoardID);
    // Reports the loaded progress of that achievement (0 when it is not loaded) plus aPercentageToAdd.
    bool mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd);
    // True when the achievement is already complete, or when the service completed the report
    // before this call returned.
    bool mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted);
    void mResetAchievements() {}

    // The service's answers, and lookups in pAchievements.
    void mLoadAchievements();
    void mProcessAuthentication(bool aSuccess);
    void mProcessLoadedAchievements(std::vector<stAchievement> aAchievements);
    bool mIsAchievementComplete(const std::string& aAchievementID) const;
    const stAchievement* mGetAchievement(const std::string& aAchievementID) const;
    void mResetAchievementsHandler(bool aStatus);

private:
    static std::shared_ptr<clGameCenter>& mSlot();
    void mAuthenticate();
};
