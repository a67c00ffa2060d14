#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/menus/MenuManagerObject.h"
#include "engine/host/Stages.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "src/audio/clSoundManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/flow/clGameManager.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"
#include "src/menus/clSwipeControl.h"
#include "src/persistence/clProfileManager.h"

namespace screentest {

constexpr float kDt = 1.0f / 60.0f;

// What the start-up makes before the main menu: the two cameras, the sound and profile managers
// (saving into a directory of the test's own), the "MenuManager" object of the game and the game
// flow controller, on a portrait screen of the given size. Screens are then shown through the
// menu manager and pressed with touches at their buttons' screen positions.
class ScreenWorld {
public:
    engine::Runtime rt;
    std::filesystem::path dir;
    clMenuManager* menus = nullptr;
    clSoundManager* sound = nullptr;
    clProfileManager* profile = nullptr;
    clGameManager* game = nullptr;
    engine::Camera* menuCamera = nullptr;

    explicit ScreenWorld(int width = 540, int height = 960, bool draw = false) {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        clSwipeControl::SwipeControlHasInputLock();
        // No display: the web-address opener logs instead of starting a browser.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        static int runs = 0;
        dir = std::filesystem::temp_directory_path() /
              ("gyro_screens_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
        std::filesystem::remove_all(dir);
        previousDataDirectory_ = engine::files::dataDirectory();
        engine::files::setDataDirectory(dir.string());
        engine::installStages(rt, {.draw = draw, .width = width, .height = height});
        content::registerAll(rt);
        engine::Screen::of(rt).setSize(width, height);
        engine::Scene& scene = rt.scene();
        scene.instantiate(content::kMainCameraTemplate);
        menuCamera = scene.instantiate(content::kMenuCameraTemplate)->getComponent<engine::Camera>();
        engine::SceneObject* soundObject = scene.instantiate("Managers/SoundManager");
        sound = soundObject->getComponent<clSoundManager>();
        clGameRefs::pSoundManager = sound;
        while (!sound->mLoadAudio()) {
        }
        profile = scene.instantiate("Managers/ProfileManager")->getComponent<clProfileManager>();
        clGameRefs::pProfileManager = profile;
        engine::SceneObject* menuObject = scene.instantiate(content::kMenuManagerTemplate);
        clGameRefs::pMenuManager.mAssign(*menuObject);
        menus = menuObject->getComponent<clMenuManager>();
        game = &scene.create("GameManager").addComponent<clGameManager>();
        step();
    }
    ~ScreenWorld() {
        clGameRefs::mClear();
        clGameData::mRestoreDefaults();
        engine::Time::setTimeScale(1.0f);
        engine::files::setDataDirectory(previousDataDirectory_);
        std::filesystem::remove_all(dir);
    }

    void step() { rt.step(kDt); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    // The first screen, as the game flow controller brings up the main menu, settled in place.
    void showFirst(int index) {
        menus->initializationMenuIndex = index;
        menus->Initialize();
        waitFor(index);
    }
    // A change of screen through the menu manager, settled in place.
    void change(int index) {
        menus->RequestMenuIndex(index);
        waitFor(index);
    }
    // Steps until `index` is the screen shown and its main pivot has come to rest.
    void waitFor(int index) {
        for (int i = 0; i < 600 && menus->activeSubMenuIndex != index; ++i) step();
        settle();
    }
    void settle() {
        for (int i = 0; i < 600 && !screenIsAtRest(); ++i) step();
    }
    bool screenIsAtRest() const {
        const clSubMenu* s = menus->pSubMenu.get();
        const auto* pivot = s ? s->getComponent<clMenuPositionComponent>() : nullptr;
        return pivot && pivot->IsIdle() && menus->pCurrentState == clMenuManager::IDLE;
    }
    template <class T>
    T* screen() const {
        return dynamic_cast<T*>(menus->pSubMenu.get());
    }

    engine::SceneObject* find(const std::string& name) { return rt.scene().find(name); }
    // The centre of the named button's collider, in screen pixels (origin bottom-left).
    engine::Vec2 screenPointOf(const std::string& name) {
        const engine::SceneObject* o = find(name);
        const auto* collider = o ? o->getComponent<engine::Collider2D>() : nullptr;
        if (!collider) return {-1.0f, -1.0f};
        const engine::Vec2 centre = o->transform().localToWorld().apply(collider->offset);
        return menuCamera->worldToScreenPoint({centre, 0.0f}).xy();
    }
    // A finger down on the named button, and lifted in the next frame.
    void tap(const std::string& name) { tapAt(screenPointOf(name)); }
    void tapAt(engine::Vec2 screenPoint) {
        engine::InputState::of(rt).touchDown(1, screenPoint);
        step();
        engine::InputState::of(rt).touchUp(1, screenPoint);
        step();
    }

    std::vector<uint8_t> file(const char* name) const {
        return engine::files::readAll((dir / name).string()).bytes;
    }

private:
    std::string previousDataDirectory_;
};

}  // namespace screentest
