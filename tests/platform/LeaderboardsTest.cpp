/*
 * Checks the two leaderboard bridges, clGameCenter and clGameCenterWrapper, against a social
 * service that records the calls it gets and answers as its fields say. A test sets those fields,
 * calls a bridge, and then compares the recorded calls and the captured log lines, often as
 * complete lists, so an extra call or a changed order fails. Both bridges are singletons reached
 * through pInstance, and clGameCenter tries to authenticate when it is made, so the service has to
 * be installed and set up before the first access. TearDown discards both bridges before it takes
 * the service away.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "src/platform/clGameCenter.h"
#include "src/platform/clGameCenterWrapper.h"
#include "src/settings.h"
#include "tests/platform/RecordingSocialService.h"

namespace {

using engine::Platform;
using Strings = std::vector<std::string>;

// Both bridges on a recording social service, made afresh for each test.
class Leaderboards : public ::testing::Test {
protected:
    // Belongs to the fixture while the installed pointer is global, so TearDown must uninstall it
    // before the fixture is destroyed.
    platformtest::RecordingSocialService service;
    engine::LogCapture log;

    void SetUp() override {
        clSocialService::mInstall(&service);
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        // Without this the next test would get the old bridge, with its loaded achievements, and
        // would see no authentication on first access.
        clGameCenter::mRestoreDefaults();
        clGameCenterWrapper::mRestoreDefaults();
        clSocialService::mInstall(nullptr);
        engine::Application::overridePlatform(std::nullopt);
        engine::Log::setQuiet(false);
    }
    void on(Platform p) { engine::Application::overridePlatform(p); }
};

TEST_F(Leaderboards, TheWrapperIsMadeOnceAndItsShowDoesNothingAnywhere) {
    clGameCenterWrapper& wrapper = clGameCenterWrapper::pInstance();
    EXPECT_EQ(&clGameCenterWrapper::pInstance(), &wrapper);
    EXPECT_EQ(wrapper.googlePlayActionRequestType, clGameCenterWrapper::GOOGLE_ACTION_NONE);
    for (Platform p : {Platform::Android, Platform::IOS, Platform::Linux}) {
        on(p);
        wrapper.mShowLeaderboard();
        EXPECT_FALSE(wrapper.mIsUserAuthenticated());
    }
    // Neither showing the leaderboard nor asking for the sign-in state reaches the service on the
    // three platforms.
    EXPECT_EQ(service.calls, Strings{});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(&clGameCenterWrapper::pInstance(), &wrapper);
}

TEST_F(Leaderboards, TheWrapperReportsNothingWithoutASignIn) {
    for (Platform p : {Platform::Android, Platform::Linux}) {
        on(p);
        clGameCenterWrapper::pInstance().mReportScore(4200, "Overall");
    }
    EXPECT_EQ(service.calls, Strings{});
}

TEST_F(Leaderboards, AfterAnAndroidSignInScoresGoToTheAndroidLeaderboard) {
    clGameCenterWrapper& wrapper = clGameCenterWrapper::pInstance();
    // The platform is not overridden yet, so this runs as the desktop host and must not reach the
    // service.
    wrapper.GooglePlaySignIn();
    EXPECT_EQ(service.calls, Strings{}) << "no sign-in off Android";

    on(Platform::Android);
    // A pending request to post a score. Signing in resets it to GOOGLE_ACTION_NONE but posts
    // nothing by itself: the one score in the recorded calls comes from mReportScore below.
    wrapper.googlePlayActionRequestType = clGameCenterWrapper::GOOGLE_ACTION_LEADERBOARD_POST_SCORE;
    wrapper.GooglePlaySignIn();
    EXPECT_TRUE(clGameCenterWrapper::isGooglePlaySignedIn);
    EXPECT_EQ(wrapper.googlePlayActionRequestType, clGameCenterWrapper::GOOGLE_ACTION_NONE);
    EXPECT_TRUE(wrapper.mIsUserAuthenticated());
    wrapper.mReportScore(4200, "the name is not used");
    EXPECT_EQ(service.calls, (Strings{"authenticate", std::string("reportScore 4200 ") + settings::cANDROID_LEADERBOARD_ID}));

    on(Platform::IOS);
    // The sign-in flag is still set from Android, but the wrapper counts it on that platform
    // alone.
    EXPECT_FALSE(wrapper.mIsUserAuthenticated());
    on(Platform::Android);
    service.authenticationSucceeds = false;
    wrapper.GooglePlaySignIn();
    // A failed attempt clears the flag that the earlier success had set.
    EXPECT_FALSE(clGameCenterWrapper::isGooglePlaySignedIn);
}

TEST_F(Leaderboards, TheScoresButtonOpensTheServicesLeaderboard) {
    clGameCenterWrapper::pInstance().mShowLocalLeaderboard();
    // The request goes straight to the service, with no sign-in beforehand.
    EXPECT_EQ(service.calls, Strings{"showLeaderboard"});
}

TEST_F(Leaderboards, TheBridgeAuthenticatesWhenItIsMade) {
    struct Case {
        bool already;
        bool succeeds;
        Strings calls;
        Strings logged;
    };
    const std::vector<Case> cases{
        {false, true, {"authenticate"}, {"Authenticated, checking achievements"}},
        {false, false, {"authenticate"}, {"Failed to authenticate"}},
        {true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "authenticated " << c.already << ", succeeds " << c.succeeds);
        // Discards the bridge so that the pInstance call below makes a new one; without it the
        // constructor's behaviour would be seen in the first case at most. The service's answers
        // are set before that call because authentication happens inside it.
        clGameCenter::mRestoreDefaults();
        service.calls.clear();
        log.clear();
        service.authenticated = c.already;
        service.authenticationSucceeds = c.succeeds;
        clGameCenter::pInstance();
        EXPECT_EQ(service.calls, c.calls);
        EXPECT_EQ(log.lines(), c.logged);
        // The bridge exists by now, so this access does not authenticate again.
        EXPECT_FALSE(clGameCenter::pInstance().pAchievements) << "authenticating loads nothing";
    }
}

TEST_F(Leaderboards, DisplaysOpenOnlyWhenAuthenticatedAndAuthenticateOtherwise) {
    service.authenticated = true;
    clGameCenter& gc = clGameCenter::pInstance();
    gc.mShowLeaderboardUI();
    gc.mShowAchievementUI();
    EXPECT_EQ(service.calls, (Strings{"showLeaderboard", "showAchievements"}));

    service.calls.clear();
    service.authenticated = false;
    // With authentication failing, the two calls must end after the attempt: no display is opened,
    // and each logs that the user is not authenticated.
    service.authenticationSucceeds = false;
    gc.mShowLeaderboardUI();
    gc.mShowAchievementUI();
    EXPECT_EQ(service.calls, (Strings{"authenticate", "authenticate"}));
    EXPECT_EQ(log.count("User not Authenticated"), 2);
}

TEST_F(Leaderboards, ScoreReportsAreLoggedWithTheirOutcome) {
    // Set before the bridge is made, so that no authentication lines get into the exact log
    // comparison below.
    service.authenticated = true;
    clGameCenter& gc = clGameCenter::pInstance();
    gc.mReportScore(1500, "board-1");
    service.reportsSucceed = false;
    gc.mReportScore(1600, "board-1");
    EXPECT_EQ(log.lines(), (Strings{"Reporting score 1500 on leaderboard board-1", "Reported score successfully",
                                    "Reporting score 1600 on leaderboard board-1", "Failed to report score"}));

    service.authenticated = false;
    service.calls.clear();
    gc.mReportScore(1700, "board-1");
    // Unlike the displays, a score report does not try to authenticate first; it is dropped with a
    // log line.
    EXPECT_EQ(service.calls, Strings{});
    EXPECT_TRUE(log.contains("User not Authenticated"));
}

TEST_F(Leaderboards, ProgressIsAddedToWhatWasLoaded) {
    service.authenticated = true;
    clGameCenter& gc = clGameCenter::pInstance();
    // Nothing loaded: exactly the percentage given.
    EXPECT_TRUE(gc.mAddAchievementProgress("first-win", 12.5f));
    EXPECT_EQ(service.lastProgress, 12.5);

    service.achievements = {{"first-win", 40.0, false}, {"all-levels", 100.0, true}};
    // Brings the service's list into the bridge, and the next progress builds on it: 40 + 12.5 =
    // 52.5.
    gc.mLoadAchievements();
    EXPECT_TRUE(gc.mAddAchievementProgress("first-win", 12.5f));
    EXPECT_EQ(service.lastProgress, 52.5);

    service.calls.clear();
    // Reports success without contacting the service, as the loaded entry is already completed.
    EXPECT_TRUE(gc.mAddAchievementProgress("all-levels", 5.0f)) << "complete already";
    EXPECT_EQ(service.calls, Strings{});
}

TEST_F(Leaderboards, AProgressReportSucceedsOnlyWhenTheServiceAnsweredInTime) {
    clGameCenter& gc = clGameCenter::pInstance();  // not authenticated: it tries once
    // Forgets the attempt made by the constructor, so the empty list below speaks for the report
    // alone.
    service.calls.clear();
    service.authenticated = false;
    EXPECT_FALSE(gc.mReportAchievementProgress("first-win", 50.0f));
    EXPECT_TRUE(log.contains("ERROR: GameCenter user not authenticated"));
    EXPECT_EQ(service.calls, Strings{});

    service.authenticated = true;
    service.achievements = {{"first-win", 50.0, false}};
    log.clear();
    EXPECT_TRUE(gc.mReportAchievementProgress("first-win", 50.0f));
    EXPECT_EQ(service.calls, (Strings{"reportProgress first-win", "loadAchievements"}));
    // The service answers at once, so the reload that follows a successful report finishes inside
    // it and its line comes before the success line.
    EXPECT_EQ(log.lines(), (Strings{"Got 1 achievements", "Successfully reported progress"}));

    service.reportsSucceed = false;
    log.clear();
    EXPECT_FALSE(gc.mReportAchievementProgress("first-win", 60.0f));
    // A refused report is not followed by a reload, so there is no line about achievements.
    EXPECT_EQ(log.lines(), Strings{"Failed to report progress"});

    // An answer that comes later cannot make the call succeed; it is still logged when it comes.
    service.reportsSucceed = true;
    service.answerAtOnce = false;
    log.clear();
    EXPECT_FALSE(gc.mReportAchievementProgress("first-win", 70.0f));
    EXPECT_TRUE(log.lines().empty());
    // The first call releases the report's answer, which starts a reload; the second releases the
    // reload's answer. That is why the two lines come in the opposite order from the immediate
    // case.
    service.letAnswersThrough();
    service.letAnswersThrough();
    EXPECT_EQ(log.lines(), (Strings{"Successfully reported progress", "Got 1 achievements"}));

    // One that comes after the bridge is gone reaches nobody, and nothing breaks.
    gc.mReportAchievementProgress("first-win", 80.0f);
    // Ends the bridge while an answer is still outstanding; gc must not be used after this.
    clGameCenter::mRestoreDefaults();
    log.clear();
    service.letAnswersThrough();
    EXPECT_EQ(log.lines(), Strings{"Successfully reported progress"});
}

TEST_F(Leaderboards, LoadedAchievementsAreKeptAndLookedUp) {
    service.authenticated = true;
    clGameCenter& gc = clGameCenter::pInstance();
    // Before anything is loaded, a lookup gives null and the completion check gives false.
    EXPECT_EQ(gc.mGetAchievement("first-win"), nullptr);
    EXPECT_FALSE(gc.mIsAchievementComplete("first-win"));

    // Hands the list directly to the handler, without going through the service.
    gc.mProcessLoadedAchievements({{"first-win", 100.0, true}, {"all-levels", 25.0, false}});
    EXPECT_TRUE(log.contains("Got 2 achievements"));
    ASSERT_NE(gc.mGetAchievement("all-levels"), nullptr);
    EXPECT_EQ(gc.mGetAchievement("all-levels")->pPercentComplete, 25.0);
    EXPECT_TRUE(gc.mIsAchievementComplete("first-win"));
    EXPECT_FALSE(gc.mIsAchievementComplete("all-levels"));

    // An empty list replaces the two entries: pAchievements is unset again instead of holding an
    // empty collection.
    gc.mProcessLoadedAchievements({});
    EXPECT_TRUE(log.contains("Error: no achievements found"));
    EXPECT_FALSE(gc.pAchievements);
}

TEST_F(Leaderboards, AResetAnswerDropsAndReloadsOnlyWhenItSucceeded) {
    service.authenticated = true;
    clGameCenter& gc = clGameCenter::pInstance();
    gc.mProcessLoadedAchievements({{"first-win", 100.0, true}});
    gc.mResetAchievementsHandler(false);
    EXPECT_TRUE(log.contains("Achievements reset failure!"));
    // After a failed reset the loaded list is still valid and is kept.
    EXPECT_TRUE(gc.pAchievements);

    gc.mResetAchievementsHandler(true);
    // One load in the whole test, so the failed reset before it did not ask the service for
    // anything.
    EXPECT_EQ(service.calls, Strings{"loadAchievements"});
    EXPECT_TRUE(log.contains("Error: no achievements found")) << "the service has none left";
    EXPECT_TRUE(log.contains("Achievements successfully resetted!"));
    EXPECT_FALSE(gc.pAchievements);
}

}  // namespace
