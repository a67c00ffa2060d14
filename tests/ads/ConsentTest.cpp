#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/ads/AdWorld.h"

using namespace adtest;
using Ctrl = clAdManager::enPrgCtrl;

namespace {

std::string fileText(const std::filesystem::path& aPath) {
    std::ifstream in(aPath);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Sets an environment variable for as long as it lives.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* aName, const char* aValue) : pName(aName) {
        if (const char* old = std::getenv(aName)) pOld = old;
        if (aValue) ::setenv(aName, aValue, 1);
        else ::unsetenv(aName);
    }
    ~EnvironmentVariable() {
        if (pOld) ::setenv(pName, pOld->c_str(), 1);
        else ::unsetenv(pName);
    }

private:
    const char* pName;
    std::optional<std::string> pOld;
};

struct ConsentCase {
    const char* name;
    const char* country;       // the service's setting; empty: the system locale's, from LC_ALL
    const char* lcAll;
    ConsentMode mode;
    const char* storedAnswer;  // the consent file's text; null: no file
    bool required;             // no decision: the SDK starts only when the 10 s are up
    const char* statusLine;    // what the consent update reports
    bool formAvailable;
    const char* warning;       // a line the case must log, or null
};

const ConsentCase kConsentCases[] = {
    {"EuropeanLocaleUnanswered", "DE", nullptr, ConsentMode::Auto, nullptr, true, "Consent status: Required", true,
     nullptr},
    {"LastEntryOfTheEuropeanList", "GI", nullptr, ConsentMode::Auto, nullptr, true, "Consent status: Required", true,
     nullptr},
    {"EuropeanLocaleAnsweredBefore", "FR", nullptr, ConsentMode::Auto, "disagree\n", false,
     "Consent status: Obtained", true, nullptr},
    {"AnUnreadableAnswerIsAskedAgain", "IT", nullptr, ConsentMode::Auto, "maybe", true, "Consent status: Required",
     true, "WARNING: house adverts: "},
    {"OutsideEurope", "US", nullptr, ConsentMode::Auto, nullptr, false, "Consent status: NotRequired", false, nullptr},
    {"CountryOfTheSystemLocale", "", "nl_NL.UTF-8", ConsentMode::Auto, nullptr, true, "Consent status: Required",
     true, nullptr},
    {"NoTerritoryInTheSystemLocale", "", "C", ConsentMode::Auto, nullptr, false, "Consent status: NotRequired", false,
     nullptr},
    {"RequiredEverywhereAndEveryRun", "US", nullptr, ConsentMode::Required, "agree\n", true,
     "Consent status: Required", true, nullptr},
    {"NeverRequired", "DE", nullptr, ConsentMode::NotRequired, nullptr, false, "Consent status: NotRequired", false,
     nullptr},
};

class ConsentDecision : public ::testing::TestWithParam<ConsentCase> {};

// Frame 0 sends the update; every later frame step polls the status and counts the timeout. With
// no decision the SDK starts on the frame step after the timeout reaches 10 s, otherwise on the
// frame step after the first poll.
TEST_P(ConsentDecision, TheSdkStartsWhenTheStatusIsDecidedOrTenSecondsAreUp) {
    const ConsentCase& c = GetParam();
    const EnvironmentVariable locale("LC_ALL", c.lcAll);
    AdWorld world(setup(Serve::House, c.country, c.mode));
    if (c.storedAnswer) std::ofstream(world.dataDir / clLocalAdService::cCONSENT_FILE) << c.storedAnswer;
    clAdManager& ads = world.addAdManager();

    world.step();
    EXPECT_EQ(ads.pPrgCtrl, Ctrl::ConsentStatus);
    int frames = 1;
    while (ads.pPrgCtrl == Ctrl::ConsentStatus && frames < 2000) {
        world.step();
        ++frames;
    }
    ASSERT_EQ(ads.pPrgCtrl, Ctrl::Initiate);
    EXPECT_FALSE(world.logged("Mobile Ads initialization status: local house adverts, serving house"));
    if (c.required) {
        EXPECT_EQ(frames, 1 + 640);  // 640 steps of 1/64 s
        EXPECT_FLOAT_EQ(ads.pConsentTimeout, clAdManager::cCONSENT_TIMEOUT_DURATION);
    } else {
        EXPECT_EQ(frames, 2);
        EXPECT_TRUE(world.logged(c.statusLine));
    }
    world.step();
    EXPECT_EQ(ads.pPrgCtrl, Ctrl::Null);
    EXPECT_TRUE(world.stepUntilLogged("Mobile Ads initialization complete.", 2.0));
    EXPECT_TRUE(world.logged(c.statusLine));
    EXPECT_TRUE(world.logged(std::string("Consent form available: ") + (c.formAvailable ? "True" : "False")));
    if (c.warning) EXPECT_GE(world.log.count(c.warning), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsentDecision, ::testing::ValuesIn(kConsentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The form is shown for as long as the status stays required: put off with a tap beside the
// dialog, it comes back; answered, it goes, the answer is kept for the next run, and the next
// status poll starts the SDK.
TEST(ConsentForm, ComesBackUntilAnsweredAndTheAnswerIsKept) {
    AdWorld world(setup(Serve::House, "de"));
    clAdManager& ads = world.addAdManager();
    ASSERT_TRUE(world.stepUntil([&] { return world.service->mIsFormOnScreen(); }, 2.0));
    EXPECT_EQ(world.service->mCountry(), "DE");
    EXPECT_EQ(world.log.count("==> OnShowForm"), 0);

    world.tap({5.0f, 5.0f});  // the dimmed backdrop
    EXPECT_FALSE(world.service->mIsFormOnScreen());
    ASSERT_TRUE(world.stepUntil([&] { return world.service->mIsFormOnScreen(); }, 2.0));
    EXPECT_EQ(world.log.count("==> OnShowForm"), 1);
    EXPECT_EQ(world.service->mGetConsentStatus(), enConsentStatus::Required);

    world.tap(AdWorld::centre(world.dialog().pPanel));  // the panel itself is no answer
    EXPECT_TRUE(world.service->mIsFormOnScreen());
    world.tap(AdWorld::centre(world.dialog().pAgree));
    EXPECT_FALSE(world.service->mIsFormOnScreen());
    EXPECT_EQ(world.service->mGetConsentStatus(), enConsentStatus::Obtained);
    EXPECT_EQ(fileText(world.dataDir / clLocalAdService::cCONSENT_FILE), "agree\n");
    EXPECT_TRUE(world.stepUntil([&] { return ads.pPrgCtrl == Ctrl::Null; }, 3 * kDt));
    EXPECT_TRUE(world.logged("Consent status: Obtained"));
    ASSERT_TRUE(world.stepUntilLogged("Mobile Ads initialization complete.", 2.0));

    // The form loads once more after the answer, and is not shown: consent is given.
    world.stepTo(world.now() + 2.0);
    EXPECT_EQ(world.log.count("==> OnShowForm"), 2);
    EXPECT_FALSE(world.service->mIsFormOnScreen());
    EXPECT_LT(ads.pConsentTimeout, clAdManager::cCONSENT_TIMEOUT_DURATION);

    const auto nextRun = std::make_shared<clLocalAdService>(setup(Serve::House, "DE"));
    nextRun->mRequestConsentInfoUpdate({}, [](const clAdError*) {});
    EXPECT_EQ(nextRun->mGetConsentStatus(), enConsentStatus::Obtained);
}

// A disk that refuses the answer: the answer holds for this run, and the log says so.
TEST(ConsentForm, AnAnswerThatCannotBeSavedHoldsForTheRun) {
    AdWorld world(setup(Serve::House, "PT"));
    world.addAdManager();
    ASSERT_TRUE(world.stepUntil([&] { return world.service->mIsFormOnScreen(); }, 2.0));
    engine::files::failNextWriteAfter(0);
    world.tap(AdWorld::centre(world.dialog().pDisagree));
    EXPECT_EQ(world.service->mGetConsentStatus(), enConsentStatus::Obtained);
    EXPECT_EQ(world.log.count("WARNING: house adverts: the consent answer holds for this run only: "), 1);
    EXPECT_FALSE(std::filesystem::exists(world.dataDir / clLocalAdService::cCONSENT_FILE));
    world.stepTo(world.now() + 2.0);
    EXPECT_FALSE(world.service->mIsFormOnScreen());
}

}  // namespace
