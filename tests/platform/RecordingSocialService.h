/*
 * Lets a test stand between a request for social features and its answer. Requests with a callback
 * are noted in a list and wrapped as a closure, which one private helper runs at once or queues. A
 * queued closure reads the success switches and the achievements when it runs, so a test may
 * change them after the request. It holds a plain pointer to this object, which must therefore
 * still exist when the answers are let through.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/platform/clSocialService.h"

namespace platformtest {

// A social service that writes down what it is asked and answers as the test says: at once,
// or later when the test lets the waiting answers through.
class RecordingSocialService : public clSocialService {
public:
    bool authenticated = false;
    bool authenticationSucceeds = true;
    bool reportsSucceed = true;
    bool answerAtOnce = true;
    std::vector<stAchievement> achievements;
    std::vector<std::string> calls;
    // Lies outside 0 to 100, so a test can tell that no progress was reported.
    double lastProgress = -1.0;

    bool mIsAuthenticated() const override { return authenticated; }
    void mAuthenticate(Completion aDone) override {
        calls.push_back("authenticate");
        answer([this, aDone] {
            authenticated = authenticationSucceeds;
            aDone(authenticationSucceeds);
        });
    }
    void mShowLeaderboard() override { calls.push_back("showLeaderboard"); }
    void mShowAchievements() override { calls.push_back("showAchievements"); }
    void mReportScore(int64_t aScore, const std::string& aLeaderboardID, Completion aDone) override {
        calls.push_back("reportScore " + std::to_string(aScore) + " " + aLeaderboardID);
        answer([this, aDone] { aDone(reportsSucceed); });
    }
    void mReportProgress(const std::string& aAchievementID, double aPercentComplete, Completion aDone) override {
        calls.push_back("reportProgress " + aAchievementID);
        lastProgress = aPercentComplete;
        answer([this, aDone] { aDone(reportsSucceed); });
    }
    void mLoadAchievements(AchievementsLoaded aDone) override {
        calls.push_back("loadAchievements");
        answer([this, aDone] { aDone(achievements); });
    }

    void letAnswersThrough() {
        std::vector<std::function<void()>> waiting;
        // Emptying the queue first lets an answer make a new request: that one is added to
        // pending, not to the vector being walked, and waits for the next call.
        waiting.swap(pending);
        for (auto& a : waiting) a();
    }

private:
    void answer(std::function<void()> a) {
        if (answerAtOnce)
            a();
        else
            pending.push_back(std::move(a));
    }
    std::vector<std::function<void()>> pending;
};

}  // namespace platformtest
