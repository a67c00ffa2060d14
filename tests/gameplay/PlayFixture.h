#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/gameplay/MazeGeometry.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/host/Stages.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "src/gameplay/clCircle.h"
#include "src/gameplay/clEngine.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clHUD.h"
#include "src/gameplay/clMaze.h"
#include "src/gameplay/clPlayer.h"
#include "src/gameplay/clPlayfield.h"
#include "src/gameplay/clMainCamera.h"

// A play of one level on the real templates, without menus: the cameras, the playfield, the
// engine and the HUD, as the start of play makes them. Frames run at 60 a second.
class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::installStages(rt, {});
        content::registerAll(rt);
        engine::Screen::of(rt).setSize(540, 960);
        rt.scene().instantiate(content::kMainCameraTemplate);
        rt.scene().instantiate(content::kMenuCameraTemplate);
        if (engine::SceneObject* playfield = rt.scene().instantiate("Playfield")) clGameRefs::pPlayfield.mAssign(*playfield);
    }
    void TearDown() override {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Time::setTimeScale(1.0f);
    }

    // Engine and HUD for `level`, run until the engine waits to be switched on, then on, then
    // one more frame: the level has started.
    void startLevel(int level) {
        clGameData::mReset();
        clGameData::pProperties.pLevel = level;
        clGameData::pGame.pRunning = true;
        engine::SceneObject* e = rt.scene().instantiate("Engine");
        ASSERT_NE(e, nullptr);
        clGameRefs::pEngine.mAssign(*e);
        engine::SceneObject* h = rt.scene().instantiate("HUD");
        ASSERT_NE(h, nullptr);
        clGameRefs::pHUD.mAssign(*h);
        frame();  // first steps; the engine creates the maze and the piece and waits
        frame();  // the maze applies the level table before its first frame step
        ASSERT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Start);
        playEngine().mEnabled(true);
        frame();
        ASSERT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Process);
    }

    void frame() { rt.step(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A touch that begins in the next frame and ends in the one after, at a point of the screen
    // (pixels, origin bottom-left).
    void tapAt(engine::Vec2 p) {
        engine::InputState::of(rt).touchDown(0, p);
        frame();
        engine::InputState::of(rt).touchUp(0, p);
        frame();
    }
    void tap() { tapAt({270.0f, 300.0f}); }

    clEngine& playEngine() { return *clGameRefs::pEngine.pScript.get(); }
    clPlayer& piece() { return *playEngine().pPlayer.get(); }
    clMaze& maze() { return *playEngine().pMaze.get(); }
    clCircle& ring(int i) { return *maze().pCircles[static_cast<size_t>(i)]->getComponent<clCircle>(); }

    // The ring angle (counter-clockwise) that puts door `d` of ring `i` under the centre.
    static float angleForDoorBelow(int i, int d) {
        static_cast<void>(i);  // every ring has its doors in the same places
        return 270.0f - content::maze::doorAngle(d);
    }
    // Stops the rings and turns each of these to show door 0, under the centre.
    void freezeRingsWithDoorBelow(std::initializer_list<int> rings) {
        maze().mEnabled(false);
        for (int i : rings) {
            clCircle& r = ring(i);
            r.mSetParameters(r.pSpeed, clMaze::cDIRECTION_CCW, angleForDoorBelow(i, 0));
            r.mSetDoor(0);
        }
    }
    // Turns a ring so that none of its doors is anywhere near the piece's line.
    void turnDoorsAway(int i) {
        clCircle& r = ring(i);
        r.mSetParameters(r.pSpeed, clMaze::cDIRECTION_CCW, angleForDoorBelow(i, 0) + 45.0f);
        r.mSetBarriers({false, false, false, false, false, false, false, false});
    }

    int particlesNamed(const std::string& name) {
        int n = 0;
        engine::Transform* folder = clGameRefs::pPlayfield.pScript->mGetParentFolder(100);
        for (engine::SceneObject* c : folder->sceneObject().children())
            if (c->name() == name && !c->isMarkedForDestruction()) ++n;
        return n;
    }

    engine::Runtime rt;
};
