#include "PlayFixture.h"

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"

using engine::Vec3;

namespace {

class PlayEngine : public PlayFixture {};

TEST_F(PlayEngine, HopsInwardThroughEachDoorAndWinsAtTheCentre) {
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    for (int track = 1; track <= 4; ++track) {
        tap();
        EXPECT_EQ(piece().pTrack, track);
        EXPECT_NEAR(piece().transform().position().y, 0.5f + piece().cTRACK_POSITION[static_cast<size_t>(track)], 1e-5);
    }
    // The winning hop: the goal effect, the rings stop, and the end is reported a frame later.
    EXPECT_EQ(particlesNamed("Goal"), 1);
    EXPECT_EQ(particlesNamed("Ghost"), 4);
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Null);
    EXPECT_FALSE(ring(0).mIsEnabled());
    EXPECT_GT(clGameData::pProperties.pTime, 29.0f);
}

TEST_F(PlayEngine, VictoryIsReportedOneFrameStepAfterTheHop) {
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    for (int i = 0; i < 3; ++i) tap();
    engine::InputState::of(rt).touchDown(0, {270, 300});
    frame();
    EXPECT_EQ(piece().pTrack, 4);
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Victory);
    frame();
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Null);
}

TEST_F(PlayEngine, DoorAboveAndBelowHopsInward) {
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    tap();
    ASSERT_EQ(piece().pTrack, 1);  // ring A's door is below now, ring B's above
    tap();
    EXPECT_EQ(piece().pTrack, 2);
}

TEST_F(PlayEngine, DoorOnlyBelowHopsOutward) {
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    tap();
    tap();
    ASSERT_EQ(piece().pTrack, 2);
    turnDoorsAway(2);  // nothing above track 2 now; the door of the ring below still there
    frame();
    tap();
    EXPECT_EQ(piece().pTrack, 1);
}

struct DeathCase {
    int track;
    float particleRise;
};

class TapWithoutDoor : public PlayEngine, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(TapWithoutDoor, KillsThePieceWhichComesBackAfterHalfASecond) {
    const DeathCase c = GetParam();
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    for (int i = 0; i < c.track; ++i) tap();
    ASSERT_EQ(piece().pTrack, c.track);
    for (int i = c.track; i < 4; ++i) turnDoorsAway(i);
    if (c.track > 0) turnDoorsAway(c.track - 1);
    frame();
    const Vec3 before = piece().transform().position();

    engine::InputState::of(rt).touchDown(0, {270, 300});
    frame();
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Collision);
    EXPECT_FALSE(piece().sceneObject().activeSelf());
    EXPECT_EQ(piece().pTrack, 0);
    ASSERT_EQ(particlesNamed("Collision"), 1);
    engine::Transform* folder = clGameRefs::pPlayfield.pScript->mGetParentFolder(100);
    const Vec3 spark = folder->sceneObject().findChild("Collision")->transform().position();
    EXPECT_NEAR(spark.y, before.y + c.particleRise, 1e-4);

    // The clock stands still while the piece is away; the touch is released meanwhile.
    engine::InputState::of(rt).touchUp(0, {270, 300});
    const float clock = clGameData::pProperties.pTime;
    frames(29);
    EXPECT_EQ(clGameData::pProperties.pTime, clock);
    EXPECT_FALSE(piece().sceneObject().activeSelf());
    frame();
    EXPECT_TRUE(piece().sceneObject().activeSelf());
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Process);
    EXPECT_NEAR(piece().transform().position().y, 0.5f - 3.5f, 1e-5);

    // The controls work again.
    freezeRingsWithDoorBelow({0});
    tap();
    EXPECT_EQ(piece().pTrack, 1);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TapWithoutDoor,
                         ::testing::Values(DeathCase{0, 0.7f}, DeathCase{1, 0.55f}, DeathCase{3, 0.55f}));

TEST_F(PlayEngine, TrackBackwardOnTrackZeroDoesNothing) {
    startLevel(0);
    piece().mEventTrackBackward();
    frame();
    EXPECT_EQ(piece().pTrack, 0);
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Process);
    EXPECT_EQ(particlesNamed("Collision"), 0);
}

TEST_F(PlayEngine, WinAndTimeOutInTheSameFrameEndsAsTimeOut) {
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    for (int i = 0; i < 3; ++i) tap();
    clGameData::pProperties.pTime = kDt * 0.5f;
    engine::InputState::of(rt).touchDown(0, {270, 300});
    frame();
    EXPECT_EQ(piece().pTrack, 4);
    EXPECT_EQ(particlesNamed("Goal"), 1);
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::GameOver);
    EXPECT_EQ(clGameData::pProperties.pTime, 0.0f);
    EXPECT_EQ(clGameRefs::pHUD.pScript->pTime.pValue->text(), "00.00");
}

TEST_F(PlayEngine, TimeRunsOutAfterThirtySeconds) {
    startLevel(0);
    int n = 0;
    while (playEngine().pPrgCtrl == clEngine::enPrgCtrl::Process && n < 2000) {
        frame();
        ++n;
    }
    EXPECT_NEAR(n, 1800, 1);
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::GameOver);
    EXPECT_EQ(clGameData::pProperties.pTime, 0.0f);
    const float angle = ring(0).pAngle;
    frames(10);
    EXPECT_EQ(ring(0).pAngle, angle);  // the rings stopped for good
}

TEST_F(PlayEngine, TouchesOnlyCountInTheLowerFiveSixths) {
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    tapAt({270.0f, 960.0f * 5.0f / 6.0f + 20.0f});  // the HUD's band
    EXPECT_EQ(piece().pTrack, 0);
    // Two fingers in one frame: the last one decides, and it is outside.
    engine::InputState::of(rt).touchDown(0, {270, 300});
    engine::InputState::of(rt).touchDown(1, {270, 900});
    frame();
    EXPECT_EQ(piece().pTrack, 0);
    engine::InputState::of(rt).touchUp(0, {270, 300});
    engine::InputState::of(rt).touchUp(1, {270, 900});
    frame();
    tapAt({270.0f, 960.0f * 5.0f / 6.0f - 20.0f});
    EXPECT_EQ(piece().pTrack, 1);
}

TEST_F(PlayEngine, EverythingStandsStillWhilePaused) {
    startLevel(1);
    frames(5);
    clGameData::pPaused = true;
    engine::Time::setTimeScale(0.0f);
    const float clock = clGameData::pProperties.pTime;
    const float angle = ring(1).pAngle;
    tap();
    frames(30);
    EXPECT_EQ(clGameData::pProperties.pTime, clock);
    EXPECT_EQ(ring(1).pAngle, angle);
    EXPECT_EQ(piece().pTrack, 0);
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Process);
    clGameData::pPaused = false;
    engine::Time::setTimeScale(1.0f);
    frame();
    EXPECT_LT(clGameData::pProperties.pTime, clock);
}

// Level 2 shows one barrier, barrier 1 of ring A, which sweeps a track beside its ring.
TEST_F(PlayEngine, BarrierSweepingOverAWaitingPieceKillsIt) {
    namespace maze = content::maze;
    const maze::RingLayout& a = maze::kLayout[0];
    const int track = maze::sweptTrack(a.slot, a.barrierReach[1]);
    startLevel(1);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    for (int i = 0; i < track; ++i) tap();
    ASSERT_EQ(piece().pTrack, track);
    // Turning counter-clockwise, the barrier stands 45 degrees short of the line under the
    // centre, where the piece waits.
    ring(0).mSetParameters(60.0f, clMaze::cDIRECTION_CCW, 270.0f - 45.0f - a.barrierDegrees[1]);
    ring(0).mEnabled(true);
    int n = 0;
    while (playEngine().pPrgCtrl == clEngine::enPrgCtrl::Process && n < 120) {
        frame();
        ++n;
    }
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Collision);
    // It meets the piece when the bar's side comes within the piece's radius of it.
    const float reach = 0.5f * maze::kBarrierWidth + maze::kPieceRadius;
    const float meets = 45.0f - std::asin(reach / maze::kTrackRadius[static_cast<size_t>(track)]) / engine::kDegToRad;
    EXPECT_NEAR(n, meets, 2.0f);  // at 60 degrees a second, one degree a frame
    EXPECT_EQ(particlesNamed("Collision"), 1);
}

TEST_F(PlayEngine, ABarrierRestingOnTheStartingTrackDoesNotHoldTheLevelBack) {
    // No barrier of the game's maze reaches the outer track; one put there while the level
    // fades in must not count as a hit, or the level would start with its rings still.
    startLevel(4, [this] {
        engine::SceneObject& barrier = *ring(0).pBarriers[3];
        ASSERT_TRUE(barrier.activeSelf());  // level 5 shows it
        barrier.transform().setPosition(piece().transform().position());
    });
    EXPECT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Process);
    EXPECT_TRUE(ring(0).mIsEnabled());
    const float angle = ring(1).pAngle;
    frames(10);
    EXPECT_NE(ring(1).pAngle, angle);
    EXPECT_EQ(particlesNamed("Collision"), 0);
}

// Stands in for the game flow controller: counts the end-of-level calls it is sent, by name.
class EndOfLevelReceiver : public engine::Behaviour {
public:
    int victories = 0, gameOvers = 0;
    void mEventPlayerVictory() { ++victories; }
    void mEventPlayerGameOver() { ++gameOvers; }
    const engine::MessageTable* messages() const override {
        static const engine::MessageTable table{
            engine::handler("mEventPlayerVictory", &EndOfLevelReceiver::mEventPlayerVictory),
            engine::handler("mEventPlayerGameOver", &EndOfLevelReceiver::mEventPlayerGameOver),
        };
        return &table;
    }
};

TEST_F(PlayEngine, TellsTheRegisteredReceiverOfTheEndOnceAFrameLater) {
    auto& receiver = rt.scene().create("GameFlow").addComponent<EndOfLevelReceiver>();
    clGameRefs::pGameFlowReceiver = &receiver.sceneObject();
    startLevel(0);
    freezeRingsWithDoorBelow({0, 1, 2, 3});
    for (int i = 0; i < 3; ++i) tap();
    engine::InputState::of(rt).touchDown(0, {270, 300});
    frame();
    ASSERT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Victory);
    EXPECT_EQ(receiver.victories, 0);
    frame();
    EXPECT_EQ(receiver.victories, 1);
    frames(60);
    EXPECT_EQ(receiver.victories, 1);
    EXPECT_EQ(receiver.gameOvers, 0);
}

TEST(EngineSetUp, DoorLayerMaskFollowsTheLayerTable) {
    engine::Runtime rt;
    content::registerAll(rt);
    auto& e = rt.scene().create("Engine").addComponent<clEngine>();
    EXPECT_EQ(e.pLayerMask, 1 << engine::Layers::nameToLayer("Door"));
}

}  // namespace
