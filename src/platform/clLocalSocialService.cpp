/*
 * Keeps the sign-in state, best scores and achievement progress in memory, and answers each
 * callback before the call returns. Reports are refused until mAuthenticate has run, while both
 * displays open without it. The leaderboard display is filled from the profile manager and not
 * from the reported scores; the achievements display is filled from the reported progress. Both
 * pass their content to mOpen, which reuses the open board or instantiates a new one.
 */
#include "src/platform/clLocalSocialService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "src/core/clAuxFunctions.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/persistence/clProfileManager.h"

namespace {

// Rounds down so that unfinished progress never reads as complete: 99.9 gives "99%".
std::string percentText(double aPercent) { return std::to_string(static_cast<int>(std::floor(aPercent))) + "%"; }

}  // namespace

void clLocalSocialService::mAuthenticate(Completion aDone) {
    pAuthenticated = true;
    if (aDone) aDone(true);
}

void clLocalSocialService::mShowLeaderboard() {
    const clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (!profile) {
        engine::log("ERROR: No profile to show the scores of");
        return;
    }
    clSocialBoard::stContent content;
    content.pTitle = cLEADERBOARD_TITLE;
    // Levels count from 0 in the profile and from 1 on the board; a locked level is muted.
    for (int level = 0; level < clGameDefs::cNUMBER_OF_LEVELS; ++level)
        content.pEntries.push_back({std::to_string(level + 1),
                                    clAuxFunctions::mFormatValue(int64_t{profile->mGetLevelBestScore(level)}),
                                    profile->mIsLevelLocked(level)});
    content.pFooter = {cLEADERBOARD_FOOTER, clAuxFunctions::mFormatValue(int64_t{profile->mGetTotalScore()})};
    mOpen(content);
}

void clLocalSocialService::mShowAchievements() {
    clSocialBoard::stContent content;
    content.pTitle = cACHIEVEMENTS_TITLE;
    size_t completed = 0;
    for (const stAchievement& a : pAchievements) completed += a.pCompleted ? 1 : 0;
    for (size_t i = 0; i < pAchievements.size() && i < cACHIEVEMENT_LINES; ++i)
        content.pMessage += pAchievements[i].pIdentifier + "  " + percentText(pAchievements[i].pPercentComplete) + "\n";
    // With 12 achievements, ten lines are followed by "and 2 more", while the footer still counts
    // the completed ones among all 12.
    if (pAchievements.size() > cACHIEVEMENT_LINES)
        content.pMessage += "and " + std::to_string(pAchievements.size() - cACHIEVEMENT_LINES) + " more";
    if (pAchievements.empty()) content.pMessage = cNO_ACHIEVEMENTS;
    content.pFooter = {cACHIEVEMENTS_FOOTER, std::to_string(completed) + " of " + std::to_string(pAchievements.size())};
    mOpen(content);
}

void clLocalSocialService::mOpen(const clSocialBoard::stContent& aContent) {
    // One display at a time: the open one shows the new content.
    if (clSocialBoard* open = pBoard.get(); open && !open->mIsClosing()) {
        open->mShow(aContent);
        return;
    }
    // Reached with no board or with one that is closing; the latter is already due for
    // destruction, so new content needs a new board.
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    engine::SceneObject* instance = runtime ? runtime->scene().instantiate(cPREFAB_BOARD_PATH) : nullptr;
    clSocialBoard* board = instance ? instance->getComponent<clSocialBoard>() : nullptr;
    if (!board) {
        engine::log(std::string("ERROR: Unable to instantiate the social display ") + cPREFAB_BOARD_PATH);
        // An instance without the board component would stay in the scene with nothing here to
        // fill or close it.
        if (instance) runtime->scene().destroy(*instance);
        return;
    }
    pBoard = board;
    board->mShow(aContent);
}

void clLocalSocialService::mReportScore(int64_t aScore, const std::string& aLeaderboardID, Completion aDone) {
    if (!pAuthenticated) {
        if (aDone) aDone(false);
        return;
    }
    // An existing entry is left untouched by try_emplace, so the first report is stored as it is,
    // even when negative, and later ones can only raise it: 500, then 300, keeps 500.
    auto [best, added] = pBestScores.try_emplace(aLeaderboardID, aScore);
    if (!added) best->second = std::max(best->second, aScore);
    if (aDone) aDone(true);
}

int64_t clLocalSocialService::mGetReportedScore(const std::string& aLeaderboardID) const {
    const auto it = pBestScores.find(aLeaderboardID);
    return it == pBestScores.end() ? 0 : it->second;
}

void clLocalSocialService::mReportProgress(const std::string& aAchievementID, double aPercentComplete,
                                           Completion aDone) {
    // NaN has to be refused before the clamp below, which would let it through; refusing here also
    // means that no entry is created for a failed report.
    if (!pAuthenticated || !std::isfinite(aPercentComplete)) {
        if (aDone) aDone(false);
        return;
    }
    stAchievement* achievement = mFind(aAchievementID);
    // The pointer is good for this call only, since a later emplace_back may move the elements.
    if (!achievement) achievement = &pAchievements.emplace_back(stAchievement{aAchievementID, 0.0, false});
    // Progress is never taken back, as on the platforms' services.
    achievement->pPercentComplete = std::max(achievement->pPercentComplete, std::clamp(aPercentComplete, 0.0, 100.0));
    // Derived from the kept maximum, so it stays set once reached: 120 is stored as 100, and a
    // later 40 changes nothing.
    achievement->pCompleted = achievement->pPercentComplete >= 100.0;
    if (aDone) aDone(true);
}

void clLocalSocialService::mLoadAchievements(AchievementsLoaded aDone) {
    // The callback receives its own copy of the list, empty before sign-in.
    if (aDone) aDone(pAuthenticated ? pAchievements : std::vector<stAchievement>{});
}

clSocialService::stAchievement* clLocalSocialService::mFind(const std::string& aAchievementID) {
    for (stAchievement& a : pAchievements)
        if (a.pIdentifier == aAchievementID) return &a;
    return nullptr;
}
