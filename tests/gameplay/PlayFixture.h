#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "content/Content.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/gameplay/MazeLayout.h"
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
    // one more frame: the level has started. `whileWaiting` runs while the engine waits, with
    // a few frames after it.
    void startLevel(int level, const std::function<void()>& whileWaiting = {}) {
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
        if (whileWaiting) {
            whileWaiting();
            frames(3);
            ASSERT_EQ(playEngine().pPrgCtrl, clEngine::enPrgCtrl::Start);
        }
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

    // The ring that lies in a slot (between tracks `slot` and `slot + 1`), by the game's layout.
    static int ringInSlot(int slot) {
        for (size_t i = 0; i < content::maze::kLayout.size(); ++i)
            if (content::maze::kLayout[i].slot == slot) return static_cast<int>(i);
        return -1;
    }
    clCircle& ringAt(int slot) { return ring(ringInSlot(slot)); }
    // The ring angle (counter-clockwise) that puts door `d` of ring `i` under the centre.
    static float angleForDoorBelow(int i, int d) {
        return 270.0f - content::maze::kLayout[static_cast<size_t>(i)].doorDegrees[static_cast<size_t>(d)];
    }
    // Stops the rings and turns the ring of each of these slots to show door 0, under the centre.
    void freezeRingsWithDoorBelow(std::initializer_list<int> slots) {
        maze().mEnabled(false);
        for (int slot : slots) {
            clCircle& r = ringAt(slot);
            r.mSetParameters(r.pSpeed, clMaze::cDIRECTION_CCW, angleForDoorBelow(ringInSlot(slot), 0));
            r.mSetDoor(0);
        }
    }
    // Turns the ring of a slot so that none of its doors is anywhere near the piece's line, and
    // hides its barriers.
    void turnDoorsAway(int slot) {
        clCircle& r = ringAt(slot);
        const auto& doors = content::maze::kLayout[static_cast<size_t>(ringInSlot(slot))].doorDegrees;
        r.mSetParameters(r.pSpeed, clMaze::cDIRECTION_CCW, awayFrom(doors));
        r.mSetBarriers({false, false, false, false, false, false, false, false});
    }
    // A ring angle that keeps every one of these doors 50 degrees or more from the piece's line.
    static float awayFrom(const std::array<float, 4>& doors) {
        for (float angle = 0.0f; angle < 360.0f; angle += 1.0f) {
            bool clear = true;
            for (float d : doors) {
                const float off = std::fabs(std::remainder(angle + d - 270.0f, 360.0f));
                clear = clear && off >= 50.0f;
            }
            if (clear) return angle;
        }
        ADD_FAILURE() << "no angle keeps every door away";
        return 0.0f;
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
