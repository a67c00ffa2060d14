#pragma once

#include "content/menus/MenuManagerObject.h"
#include "content/menus/MenuTemplates.h"
#include "engine/render/Camera.h"
#include "src/flow/clGameManager.h"
#include "src/menus/clMenuManager.h"
#include "tests/ads/AdWorld.h"
#include "tests/menus/TestScreens.h"

namespace adtest {

// The game flow controller with the real menu manager, test screens in place of the game's and
// empty stand-ins for the play engine and the HUD: levels end when the test says so, as the
// play engine would report them.
class FlowWorld : public AdWorld {
public:
    clGameManager* game = nullptr;
    clMenuManager* menus = nullptr;

    explicit FlowWorld(const clLocalAdService::stSetup* aSetup) : AdWorld(aSetup) {
        content::registerMenuTemplates(rt);
        for (const std::string& name : content::subMenuNames()) menutest::registerTestScreen(rt, name);
        for (const char* name : {clGameDefs::cPREFAB_ENGINE_NAME, clGameDefs::cPREFAB_HUD_NAME})
            rt.templates().add(name, [name](engine::Scene& scene) -> engine::SceneObject& { return scene.create(name); });
        engine::SceneObject& camera = rt.scene().create("MenuCamera");
        camera.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera.addComponent<engine::Camera>().orthographicSize = 5.12f;
        addAdManager();
        engine::SceneObject* menuObject = rt.scene().instantiate(content::kMenuManagerTemplate);
        menuObject->setName(content::kMenuManagerName);
        game = &rt.scene().create(clGameDefs::cPREFAB_MANAGER_GAME_NAME).addComponent<clGameManager>();
        step();
        game->mStart();
        menus = clGameRefs::pMenuManager.pScript.get();
    }
    explicit FlowWorld(const clLocalAdService::stSetup& aSetup) : FlowWorld(&aSetup) {}

    bool showing(int aScreen) const { return menus && menus->activeSubMenuIndex == aScreen; }
    bool cardOnScreen() const { return service && service->mCardOnScreen(); }

    // From the main menu's play button or the victory screen's next button into the next level,
    // played for `aSeconds`, then won. The moment of the win.
    double playAndWin(double aSeconds) {
        if (showing(clMenuManager::SUB_IDX_MAIN_MENU)) {
            game->mEventBtMenuPlay();
        } else {
            menus->RequestClearMenu();
            game->mEventBtNextLevel();
        }
        if (!stepUntil([&] { return game->pPrgCtrl == clGameManager::enPrgCtrl::Game; }, 5.0)) return -1.0;
        stepTo(now() + aSeconds);
        game->sceneObject().sendMessage("mEventPlayerVictory");
        return now();
    }
    // Steps until the results are asked for or an interstitial comes instead; the moment.
    double stepToResultsOrCard() {
        stepUntil([&] { return game->pPrgCtrl != clGameManager::enPrgCtrl::Victory; }, 5.0);
        return now();
    }
    bool stepToVictoryScreen() {
        return stepUntil([&] { return showing(clMenuManager::SUB_IDX_VICTORY); }, 5.0);
    }
};

}  // namespace adtest
