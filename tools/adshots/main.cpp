// gyrolane-adshots: the pictures of the adverts for the README. Level 1 plays as in
// `gyrolane --play-level 0`, with the ad manager the start-up would make; at --finish-at seconds
// the level counts as finished, and half a second later the interstitial is shown if the pacing
// rule asks for one and it is loaded, as the game flow controller does between a level and its
// results. The game's own options (--ads, --consent) and the engine's (--screenshot, --script)
// apply.
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "content/ads/AdOptions.h"
#include "engine/host/App.h"
#include "engine/scene/Runtime.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/platform/clAdManager.h"

namespace {

class clShotDirector : public engine::Behaviour {
public:
    float pFinishAt = 3.0f;
    float pClock = 0.0f;
    bool pFinished = false;

    void frameStep() override {
        pClock += engine::Time::frameTime();
        clAdManager* ads = clGameRefs::pAdManager.get();
        if (pFinished || pClock < pFinishAt || !ads) return;
        pFinished = true;
        ads->mAvaliate();
        runAfter(0.5f, [] {
            clAdManager* a = clGameRefs::pAdManager.get();
            if (a && a->pRequest.pInterstitial && a->mIsInterstitialLoaded()) a->mShowInterstitial();
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::App app;
    for (const content::GameOption& o : content::adOptions()) app.addOption(o.name, o.valueName, o.help, o.apply);
    float finishAt = 3.0f;
    app.addOption("--finish-at", "SECONDS", "when the level counts as finished (default 3)",
                  [&finishAt](std::string_view value) -> std::string {
                      const std::string text(value);
                      char* end = nullptr;
                      finishAt = std::strtof(text.c_str(), &end);
                      if (end != text.c_str() + text.size() || finishAt < 0.0f) return "'" + text + "' is not a number of seconds";
                      return {};
                  });
    app.setSceneBuilder([&finishAt](engine::Runtime& rt) {
        content::registerAll(rt);
        engine::SceneObject* ads =
            rt.scene().instantiate(std::string(clGameDefs::cPREFAB_MANAGER_PATH) + clGameDefs::cPREFAB_MANAGER_AD_NAME);
        if (ads) clGameRefs::pAdManager = ads->getComponent<clAdManager>();
        content::buildPlayLevelScene(rt, 0);
        rt.scene().create("ShotDirector").addComponent<clShotDirector>().pFinishAt = finishAt;
    });
    return app.run(argc, argv);
}
