/*
 * Checks how the advert service gets its settings: from the command-line options, from the locale
 * variables that name a territory, and from ad unit ids. Parsing the options applies them at once
 * and leaves the chosen service as the current one for the whole process, so the tests that parse
 * set it back to null. The locale tests likewise change the process environment and restore it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "content/ads/AdOptions.h"
#include "engine/host/App.h"
#include "src/settings.h"
#include "tests/ads/AdWorld.h"

using namespace adtest;

namespace {

// With off set there is no service to ask, so serve and consent are not compared.
struct OptionCase {
    std::vector<std::string> args;
    bool off;
    Serve serve;
    ConsentMode consent;
};

class AdOptions : public ::testing::TestWithParam<OptionCase> {
protected:
    // Runs even when an ASSERT has ended the test early, so no chosen service stays behind for the
    // next test.
    void TearDown() override { clAdService::mSetCurrent(nullptr); }
};

TEST_P(AdOptions, ChooseTheServiceTheGameTalksTo) {
    engine::App app;
    for (const content::GameOption& o : content::adOptions()) app.addOption(o.name, o.valueName, o.help, o.apply);
    ASSERT_FALSE(app.parse(GetParam().args).exitStatus);
    // The cast gives null when no service is set, which is what "off" must lead to; the ASSERT
    // below also guards the later uses of the pointer.
    auto* local = dynamic_cast<clLocalAdService*>(clAdService::mCurrent());
    ASSERT_EQ(local == nullptr, GetParam().off);
    if (GetParam().off) return;
    EXPECT_EQ(local->mSetup().pServe, GetParam().serve);
    EXPECT_EQ(local->mSetup().pConsent, GetParam().consent);
}

// No arguments still give the house service. The two options may come in either order, and a
// repeated one is decided by its last value: off, then house, gives house.
INSTANTIATE_TEST_SUITE_P(
    Args, AdOptions,
    ::testing::Values(OptionCase{{}, false, Serve::House, ConsentMode::Auto},
                      OptionCase{{"--ads", "off"}, true, Serve::House, ConsentMode::Auto},
                      OptionCase{{"--ads", "no-fill", "--consent", "required"}, false, Serve::NoFill, ConsentMode::Required},
                      OptionCase{{"--ads=fail-load"}, false, Serve::FailLoad, ConsentMode::Auto},
                      OptionCase{{"--consent", "not-required", "--ads", "fail-show"}, false, Serve::FailShow,
                                 ConsentMode::NotRequired},
                      OptionCase{{"--ads", "off", "--ads", "house"}, false, Serve::House, ConsentMode::Auto}));

TEST(AdOptionValues, ABadValueSaysWhatIsWrong) {
    engine::App app;
    for (const content::GameOption& o : content::adOptions()) app.addOption(o.name, o.valueName, o.help, o.apply);
    for (const auto& [args, message] :
         {std::pair<std::vector<std::string>, std::string>{
              {"--ads", "sometimes"}, "gyrolane: --ads: 'sometimes' is not one of off, house, no-fill, fail-load, fail-show"},
          {{"--consent", "yes"}, "gyrolane: --consent: 'yes' is not one of auto, required, not-required"}}) {
        const engine::App::Parsed parsed = app.parse(args);
        EXPECT_EQ(parsed.exitStatus, 2);
        EXPECT_EQ(parsed.message, message);
    }
    clAdService::mSetCurrent(nullptr);
}

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* territory;
};

class SystemTerritory : public ::testing::TestWithParam<LocaleCase> {};

// The first of LC_ALL, LC_MESSAGES and LANG that is set decides, as the C library's look-up does.
TEST_P(SystemTerritory, ComesFromTheFirstLocaleVariableSet) {
    const LocaleCase& c = GetParam();
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* values[] = {c.lcAll, c.lcMessages, c.lang};
    // An empty optional means the variable was unset, which differs from set but empty. The value
    // is copied because setenv may invalidate the pointer from getenv.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* old = std::getenv(names[i])) saved[i] = old;
        if (values[i]) ::setenv(names[i], values[i], 1);
        else ::unsetenv(names[i]);
    }
    // EXPECT rather than ASSERT: a failure must not skip the loop that restores the environment.
    EXPECT_EQ(clLocalAdService::mSystemTerritory(), c.territory);
    for (int i = 0; i < 3; ++i)
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
}

// An empty LC_ALL counts as not set, so en_GB decides in the third case; "C" does count, and ends
// the search with no territory although LANG names one. Codeset and modifier are cut off and the
// territory is put in capitals: pt_br.utf8 gives BR.
INSTANTIATE_TEST_SUITE_P(Locales, SystemTerritory,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", nullptr, "en_US.UTF-8", "DE"},
                                           LocaleCase{nullptr, nullptr, "fr_FR@euro", "FR"},
                                           LocaleCase{"", "en_GB", "de_DE", "GB"},
                                           LocaleCase{"C", nullptr, "de_DE", ""},
                                           LocaleCase{nullptr, nullptr, "pt_br.utf8", "BR"},
                                           LocaleCase{nullptr, nullptr, "en", ""},
                                           LocaleCase{nullptr, nullptr, nullptr, ""}));

TEST(AdUnits, TheSettingsAreInTheServicesFormatAndOthersFailToLoad) {
    for (const char* unit : {settings::cAD_UNIT_BANNER, settings::cAD_UNIT_INTERSTITIAL, settings::cAD_UNIT_REWARDED,
                             settings::cAD_UNIT_MREC})
        EXPECT_TRUE(clLocalAdService::mIsValidUnitId(unit)) << unit;
    // Each of these breaks the form of 16 digits, a slash and 10 digits in one way: nothing at
    // all, no second part, 15 or 17 digits, a dash for the slash, a letter, 9 digits at the end.
    for (const char* unit : {"", "ca-app-pub-3940256099942544", "ca-app-pub-394025609994254/1033173712",
                             "ca-app-pub-39402560999425440/1033173712", "ca-app-pub-3940256099942544-1033173712",
                             "ca-app-pub-394025609994254a/1033173712", "ca-app-pub-3940256099942544/103317371"})
        EXPECT_FALSE(clLocalAdService::mIsValidUnitId(unit)) << unit;

    AdWorld world(setup(Serve::House, "US"));
    std::string error;
    // A malformed id is still answered through the callback, with no ad and an error. Were it not
    // called by 2 s, the message would stay empty and the last check would fail.
    world.service->mLoadInterstitial("ca-app-pub-1/2", [&](std::shared_ptr<clInterstitialAd> ad, const clAdError* e) {
        EXPECT_FALSE(ad);
        if (e) error = e->pMessage;
    });
    world.stepTo(2.0);
    EXPECT_EQ(error, "Invalid ad unit id: 'ca-app-pub-1/2'.");
}

}  // namespace
