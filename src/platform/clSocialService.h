#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The platform's social service, as the leaderboard bridges use it: a local user that can be
// authenticated, a leaderboard and an achievements display, score and achievement progress
// reports, and the player's achievements. Answers come through completion callbacks on the
// main thread, during the call or in a later frame.
class clSocialService {
public:
    struct stAchievement {
        std::string pIdentifier;
        double pPercentComplete = 0.0;
        bool pCompleted = false;
    };
    using Completion = std::function<void(bool aSuccess)>;
    using AchievementsLoaded = std::function<void(std::vector<stAchievement> aAchievements)>;

    virtual ~clSocialService() = default;

    virtual bool mIsAuthenticated() const = 0;
    virtual void mAuthenticate(Completion aDone) = 0;
    virtual void mShowLeaderboard() = 0;
    virtual void mShowAchievements() = 0;
    virtual void mReportScore(int64_t aScore, const std::string& aLeaderboardID, Completion aDone) = 0;
    virtual void mReportProgress(const std::string& aAchievementID, double aPercentComplete, Completion aDone) = 0;
    virtual void mLoadAchievements(AchievementsLoaded aDone) = 0;

    // The service the game talks to: the one put in place, or else the game's own local one.
    static clSocialService& mActive();
    // Puts `aService` in place of the local one (it stays its owner's); null brings the local
    // one back.
    static void mInstall(clSocialService* aService);
};
