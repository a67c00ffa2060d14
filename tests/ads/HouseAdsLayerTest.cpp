#include <gtest/gtest.h>

#include <thread>

#include "engine/input/Input.h"
#include "src/platform/ads/clHouseInterstitialAd.h"
#include "src/settings.h"
#include "tests/ads/AdWorld.h"

using namespace adtest;
using engine::Vec2;

namespace {

// The game below the adverts: what its behaviours would read of the input.
class GameInput : public engine::Behaviour {
public:
    int touchesBegun = 0;
    int mouseDowns = 0;
    int fireDowns = 0;
    void frameStep() override {
        for (const engine::Touch& t : engine::Input::touches())
            if (t.phase == engine::TouchPhase::Began) ++touchesBegun;
        if (engine::Input::mouseButtonDown(engine::MouseButton::Left)) ++mouseDowns;
        if (engine::Input::buttonDown("Fire1")) ++fireDowns;
    }
};

class HouseAdsInput : public ::testing::Test {
protected:
    AdWorld world{setup(Serve::House, "US")};
    GameInput& game = world.rt.scene().create("Game").addComponent<GameInput>();
    clAdManager& ads = world.addAdManager();

    void SetUp() override {
        ASSERT_TRUE(world.stepUntil([&] { return ads.mIsInterstitialLoaded() && AdWorld::drew(world.bannerStrip()); }, 3.0));
    }
    Vec2 inBanner() const { return {0.5f * world.width, world.bannerStrip().y + 4.0f}; }
    Vec2 aboveBanner() const { return {0.5f * world.width, world.bannerStrip().y - 4.0f}; }
    void click(Vec2 aGuiPoint) {
        const Vec2 screen{aGuiPoint.x, float(world.height) - aGuiPoint.y};
        engine::InputState::of(world.rt).mouseMove(screen);
        engine::InputState::of(world.rt).mouseButtonEvent(engine::MouseButton::Left, true);
        world.step();
        engine::InputState::of(world.rt).mouseButtonEvent(engine::MouseButton::Left, false);
        world.step(2);
    }
};

// A touch that begins on the banner reaches only the adverts; one beside it only the game.
TEST_F(HouseAdsInput, TheBannerTakesTheTouchesThatBeginOnIt) {
    world.tap(inBanner());
    world.step();
    EXPECT_EQ(world.log.count("Banner view was clicked."), 1);
    EXPECT_EQ(game.touchesBegun, 0);

    world.tap(aboveBanner());
    world.step();
    EXPECT_EQ(game.touchesBegun, 1);
    EXPECT_EQ(world.log.count("Banner view was clicked."), 1);

    // Begun above the banner and let go on it: the game's touch, no click.
    const Vec2 from{aboveBanner().x, float(world.height) - aboveBanner().y};
    const Vec2 to{inBanner().x, float(world.height) - inBanner().y};
    engine::InputState::of(world.rt).touchDown(3, from);
    world.step();
    engine::InputState::of(world.rt).touchMove(3, to);
    world.step();
    engine::InputState::of(world.rt).touchUp(3, to);
    world.step(2);
    EXPECT_EQ(game.touchesBegun, 2);
    EXPECT_EQ(world.log.count("Banner view was clicked."), 1);
}

// With a mouse (the desktop device type), a click on the banner never reaches the game's mouse
// buttons or "Fire1".
TEST_F(HouseAdsInput, AMouseClickOnTheBannerIsTheAdvertsOnly) {
    engine::InputState::of(world.rt).setDeviceType(engine::DeviceType::Desktop);
    click(inBanner());
    EXPECT_EQ(world.log.count("Banner view was clicked."), 1);
    EXPECT_EQ(game.mouseDowns, 0);
    EXPECT_EQ(game.fireDowns, 0);
    click(aboveBanner());
    EXPECT_EQ(game.mouseDowns, 1);
    EXPECT_EQ(game.fireDowns, 1);
}

// The card takes the whole screen: a tap on it is a click, a tap on its close button closes it, a
// press that leaves the close button before it lets go does nothing; the game sees none of them.
TEST_F(HouseAdsInput, TheCardTakesEveryTouchAndClosesOnlyByItsButton) {
    ads.mShowInterstitial();
    world.step(2);
    ASSERT_TRUE(world.service->mCardOnScreen());
    world.tap(aboveBanner());
    world.tap({0.5f * world.width, 0.1f * world.height});
    world.step();
    EXPECT_EQ(world.log.count("Interstitial ad was clicked."), 2);

    const Vec2 close = AdWorld::centre(world.card().pClose);
    engine::InputState::of(world.rt).touchDown(4, {close.x, float(world.height) - close.y});
    world.step();
    engine::InputState::of(world.rt).touchUp(4, {close.x - world.card().pClose.width, float(world.height) - close.y});
    world.step(2);
    EXPECT_TRUE(world.service->mCardOnScreen());

    world.tap(close);
    EXPECT_FALSE(world.service->mCardOnScreen());
    ASSERT_TRUE(world.stepUntilLogged("Interstitial ad full screen content closed.", 0.1));
    EXPECT_EQ(game.touchesBegun, 0);
    EXPECT_EQ(world.log.count("Interstitial ad was clicked."), 2);
    world.tap(aboveBanner());
    EXPECT_EQ(game.touchesBegun, 1);
}

// A behaviour that calls into the service from its frame step, as the ad manager does, and
// records where each callback arrives. It steps before the house adverts layer, so that a
// callback delivered in the frame of its call would show.
class Caller : public engine::Behaviour {
public:
    static constexpr uint64_t kCallInFrame = 5;
    // Makes the call; what it returns is kept alive for the rest of the run.
    std::function<std::shared_ptr<void>(clLocalAdService&, std::function<void()>)> call;
    std::shared_ptr<void> kept;
    clLocalAdService* service = nullptr;
    bool* stepping = nullptr;
    bool calling = false;
    uint64_t calledInFrame = 0;
    double calledAt = 0.0;
    struct Arrival {
        bool insideTheCall, inAFrameStep, onTheMainThread;
        uint64_t frame;
        double at;
    };
    std::vector<Arrival> arrivals;
    std::thread::id mainThread = std::this_thread::get_id();

    void frameStep() override {
        if (!call || engine::Time::frameCount() < kCallInFrame) return;
        calledInFrame = engine::Time::frameCount();
        calledAt = engine::Time::realTimeSinceStart();
        calling = true;
        kept = call(*service, [this] {
            arrivals.push_back({calling, *stepping, std::this_thread::get_id() == mainThread, engine::Time::frameCount(),
                                engine::Time::realTimeSinceStart()});
        });
        calling = false;
        call = nullptr;
    }
};

struct CallCase {
    const char* name;
    double delay;
    std::function<std::shared_ptr<void>(clLocalAdService&, std::function<void()>)> call;
};

class Delivery : public ::testing::TestWithParam<CallCase> {};

// Every callback and event of the service arrives once, on the main thread, in a frame step later
// than the call, never inside it, and no sooner than its delay on the run's real-time clock.
TEST_P(Delivery, LaterOnTheMainThreadInAFrameStep) {
    AdWorld world(setup(Serve::House, "SE"));
    bool stepping = false;
    Caller& caller = world.rt.scene().create("Caller").addComponent<Caller>();
    caller.service = world.service;
    caller.stepping = &stepping;
    caller.call = GetParam().call;
    world.service->mInitialize([](const clAdInitStatus*) {});  // the layer, made after the caller
    for (int i = 0; i < 200; ++i) {
        stepping = true;
        world.step();
        stepping = false;
    }
    ASSERT_EQ(caller.arrivals.size(), 1u);
    const Caller::Arrival& a = caller.arrivals[0];
    EXPECT_FALSE(a.insideTheCall);
    EXPECT_TRUE(a.inAFrameStep);
    EXPECT_TRUE(a.onTheMainThread);
    EXPECT_GT(a.frame, caller.calledInFrame);
    EXPECT_GE(a.at + 1e-9, caller.calledAt + GetParam().delay);
    EXPECT_LT(a.at, caller.calledAt + GetParam().delay + 2.0 * kDt);
}

const std::string kUnit = settings::cAD_UNIT_INTERSTITIAL;

INSTANTIATE_TEST_SUITE_P(
    Calls, Delivery,
    ::testing::Values(
        CallCase{"ConsentUpdate", clLocalAdService::cCONSENT_UPDATE_DELAY,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     s.mRequestConsentInfoUpdate({}, [done](const clAdError*) { done(); });
                     return nullptr;
                 }},
        CallCase{"ConsentFormLoad", clLocalAdService::cFORM_LOAD_DELAY,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     s.mLoadConsentForm([done](std::shared_ptr<clConsentForm>, const clAdError*) { done(); });
                     return nullptr;
                 }},
        CallCase{"Initialisation", clLocalAdService::cINITIALIZE_DELAY,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     s.mInitialize([done](const clAdInitStatus*) { done(); });
                     return nullptr;
                 }},
        CallCase{"InterstitialLoad", clLocalAdService::cAD_LOAD_DELAY,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     s.mLoadInterstitial(kUnit, [done](std::shared_ptr<clInterstitialAd>, const clAdError*) { done(); });
                     return nullptr;
                 }},
        CallCase{"RewardedLoad", clLocalAdService::cAD_LOAD_DELAY,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     s.mLoadRewarded(kUnit, [done](std::shared_ptr<clRewardedAd>, const clAdError*) { done(); });
                     return nullptr;
                 }},
        CallCase{"BannerLoaded", clLocalAdService::cAD_LOAD_DELAY,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     auto view = s.mCreateBannerView(settings::cAD_UNIT_BANNER, enAdSize::SmartBanner, enAdPosition::Bottom);
                     view->pEvents.pOnBannerAdLoaded = done;
                     view->mLoadAd();
                     return view;
                 }},
        CallCase{"InterstitialOpened", 0.0,
                 [](clLocalAdService& s, std::function<void()> done) -> std::shared_ptr<void> {
                     auto ad = std::make_shared<clHouseInterstitialAd>(s.weak_from_this(), kUnit);
                     ad->pEvents.pOnAdFullScreenContentOpened = done;
                     ad->mShow();
                     return ad;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
