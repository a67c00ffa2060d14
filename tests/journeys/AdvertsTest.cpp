#include "journeys/JourneyKit.h"

namespace journeys {
namespace {

using namespace at;

// With the house adverts on and consent asked: the dialog answered, the banner, an interstitial
// after level 1 closed by its round button, and the victory screen after it.
TEST(Journey, HouseAdvertsTheBannerAnInterstitialClosedByItsButtonThenTheResults) {
    installed::Folder data("adverts-data");
    Journey j("adverts", {"--ads house", "--consent required"}, data.path());
    const uint64_t consent = j.waitFor("popup", "AdConsent", 0);
    const uint64_t menu = j.waitFor("screen", "SubMain", 0);
    const uint64_t answer = std::max(consent, menu) + kSettle;
    j.tap(answer, kAgree);
    const uint64_t banner = j.waitFor("advert", "banner", answer);
    j.tap(banner + kSettle, kPlay);
    const uint64_t tutorial = j.waitFor("screen", "SubTutorial", banner + kSettle);
    j.tap(tutorial + kSettle, kTutorialPlay);
    const uint64_t level = j.waitFor("sound", "03_start", tutorial + kSettle);
    j.play(planFor(0), level);
    const uint64_t card = j.waitFor("advert", "interstitial", level);
    j.tap(card + kSettle, {288, 300});  // on the card but not its button: a click on the advert
    j.tap(card + 2 * kSettle, kCardClose);
    const uint64_t closed = j.waitFor("advert", "closed", card + 2 * kSettle);
    const uint64_t victory = j.waitFor("screen", "SubVictory", closed);
    j.picture(consent + kSettle - 1, "ads-consent");
    j.picture(banner + kSettle - 1, "ads-banner");
    j.picture(card + kSettle - 1, "ads-interstitial");
    const Trace& t = j.finish(victory + kSettle);

    EXPECT_LT(banner, level) << "the banner is up from the main menu on";
    EXPECT_TRUE(t.first("sound", "02_goal", level));
    // The card stays through the click beside its button; the results come only once it is closed.
    EXPECT_GE(closed, card + 2 * kSettle);
    EXPECT_LE(closed, card + 2 * kSettle + 1) << "closed as the finger lifts from the button";
    EXPECT_FALSE(t.first("screen", "SubVictory", level).value_or(TraceLine{UINT64_MAX, "", ""}).frame < closed);
    EXPECT_LE(victory, closed + 10);
    EXPECT_EQ(t.label("ScoreValue", victory, victory + kSettle).front(), "0");
    EXPECT_EQ(installed::readText(data.path() / "adconsent.dat"), "agree\n");
    EXPECT_NEAR(Profile(data.path() / "profiles.dat").bestScore(0), planFor(0).score, 1);
}

}  // namespace
}  // namespace journeys
