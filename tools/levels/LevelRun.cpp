/*
 * Sets up a runtime with stages, content and one level's scene, and steps it at a fixed frame
 * time. The play engine is reached through clGameRefs, which lives outside the run, so that state
 * is reset both before and after it.
 */
#include "LevelRun.h"

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "content/gameplay/GameplayTemplates.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/host/Stages.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/flow/clLevelRunner.h"
#include "src/gameplay/clEngine.h"

namespace levels {

LevelRun::LevelRun(int level, const RunOptions& options, const content::maze::Layout* layout) : options_(options) {
    clGameRefs::mClear();
    clGameData::mRestoreDefaults();
    engine::installStages(runtime_, {.draw = options.draw, .width = options.width, .height = options.height});
    content::registerAll(runtime_);
    // Comes after registerAll and before the scene is built, so that the scene is made from the
    // caller's maze.
    if (layout) content::registerMazeTemplate(runtime_, *layout);
    engine::Screen::of(runtime_).setSize(options.width, options.height);
    runner_ = &content::buildPlayLevelScene(runtime_, level);
}

LevelRun::~LevelRun() {
    clGameRefs::mClear();
    clGameData::mRestoreDefaults();
    engine::Time::setTimeScale(1.0f);
}

void LevelRun::frame() {
    runtime_.step(options_.frameTime);
    ++frames_;
}

// May be null, so callers test it before reading the state.
clEngine* LevelRun::playEngine() const { return clGameRefs::pEngine.pScript.get(); }

bool LevelRun::runToStart() {
    while (frames_ < kMaxFrames) {
        frame();
        if (const clEngine* e = playEngine(); e && e->pPrgCtrl == clEngine::enPrgCtrl::Process) return true;
    }
    return false;
}

}  // namespace levels
