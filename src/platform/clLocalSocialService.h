#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "src/platform/clSocialBoard.h"
#include "src/platform/clSocialService.h"

// The game's own social service, on the device alone: the local user is the player holding
// the phone, known without a sign-in; the leaderboard display shows the profile's best score of
// each level and the overall score; reports are kept for the run. Every answer comes at once.
class clLocalSocialService : public clSocialService {
public:
    static constexpr const char* cPREFAB_BOARD_PATH = "Platform/SocialBoard";
    static constexpr const char* cLEADERBOARD_TITLE = "Scores";
    static constexpr const char* cLEADERBOARD_FOOTER = "Overall";
    static constexpr const char* cACHIEVEMENTS_TITLE = "Achievements";
    static constexpr const char* cACHIEVEMENTS_FOOTER = "Completed";
    static constexpr const char* cNO_ACHIEVEMENTS = "Nothing here yet";
    // Lines of the achievements display; the rest are counted on one more line.
    static constexpr size_t cACHIEVEMENT_LINES = 10;

    bool mIsAuthenticated() const override { return pAuthenticated; }
    void mAuthenticate(Completion aDone) override;
    void mShowLeaderboard() override;
    void mShowAchievements() override;
    void mReportScore(int64_t aScore, const std::string& aLeaderboardID, Completion aDone) override;
    void mReportProgress(const std::string& aAchievementID, double aPercentComplete, Completion aDone) override;
    void mLoadAchievements(AchievementsLoaded aDone) override;

    // The display open now, or null.
    clSocialBoard* mOpenBoard() const { return pBoard.get(); }
    // The best score reported to that leaderboard in this run; 0 when none was.
    int64_t mGetReportedScore(const std::string& aLeaderboardID) const;

private:
    void mOpen(const clSocialBoard::stContent& aContent);
    stAchievement* mFind(const std::string& aAchievementID);

    bool pAuthenticated = false;
    std::map<std::string, int64_t> pBestScores;
    std::vector<stAchievement> pAchievements;
    engine::Ref<clSocialBoard> pBoard;
};
