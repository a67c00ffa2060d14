#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/ads/AdsTemplates.h"
#include "content/managers/ManagerTemplates.h"
#include "engine/input/Input.h"
#include "engine/host/Stages.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clMenuCamera.h"
#include "src/platform/ads/clHouseAdsLayer.h"
#include "src/platform/ads/clHouseAdsLayout.h"
#include "src/platform/ads/clLocalAdService.h"
#include "src/platform/clAdManager.h"

namespace adtest {

using Serve = clLocalAdService::enServe;
using ConsentMode = clLocalAdService::enConsentMode;

// A frame time that binary floats hold exactly, so that 640 frames make exactly 10 seconds.
constexpr float kDt = 1.0f / 64.0f;

inline clLocalAdService::stSetup setup(Serve aServe = Serve::House, std::string aCountry = "US",
                                       ConsentMode aConsent = ConsentMode::Auto) {
    clLocalAdService::stSetup s;
    s.pServe = aServe;
    s.pCountry = std::move(aCountry);
    s.pConsent = aConsent;
    return s;
}

// One run with the ad manager's and the house adverts' templates, a data directory of its own
// and, unless told otherwise, a local advertising service set up for the case.
class AdWorld {
public:
    engine::Runtime rt;
    engine::LogCapture log;
    std::filesystem::path dataDir;
    // The current service when it is the local one; null with none (`--ads off`).
    clLocalAdService* service = nullptr;
    clAdManager* manager = nullptr;
    int width;
    int height;

    // With the service of `aSetup`, or with whatever service is current when it is null.
    explicit AdWorld(const clLocalAdService::stSetup* aSetup, int aWidth = 540, int aHeight = 960, bool aDraw = false)
        : width(aWidth), height(aHeight) {
        static int runs = 0;
        clGameRefs::mClear();
        clMenuCamera::isIphoneX = false;
        engine::Log::setQuiet(true);
        dataDir = std::filesystem::temp_directory_path() /
                  ("gyro-ads-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        std::filesystem::remove_all(dataDir);
        engine::files::setDataDirectory(dataDir.string());
        engine::installStages(rt, {.draw = aDraw, .width = aWidth, .height = aHeight});
        content::registerLayers();
        content::registerAdsTemplates(rt);
        content::registerManagerTemplates(rt);
        if (aSetup) clAdService::mSetCurrent(std::make_shared<clLocalAdService>(*aSetup));
        service = dynamic_cast<clLocalAdService*>(clAdService::mCurrent());
    }
    explicit AdWorld(const clLocalAdService::stSetup& aSetup, int aWidth = 540, int aHeight = 960, bool aDraw = false)
        : AdWorld(&aSetup, aWidth, aHeight, aDraw) {}
    ~AdWorld() {
        rt.quit();
        clAdService::mSetCurrent(nullptr);
        clGameRefs::mClear();
        clMenuCamera::isIphoneX = false;
        engine::files::setDataDirectory("");
        engine::Log::setQuiet(false);
        std::filesystem::remove_all(dataDir);
    }

    // "Managers/AdManager", as the start-up loader creates it; its app id set before its set-up.
    clAdManager& addAdManager(int aAppId = clGameDefs::cAPP_ID) {
        engine::SceneObject* object = rt.scene().instantiate("Managers/AdManager");
        object->setName(clGameDefs::cPREFAB_MANAGER_AD_NAME);
        manager = object->getComponent<clAdManager>();
        manager->pAppId = aAppId;
        clGameRefs::pAdManager = manager;
        return *manager;
    }

    void step(int aFrames = 1) {
        for (int i = 0; i < aFrames; ++i) rt.step(kDt);
    }
    double now() const { return engine::Time::realTimeSinceStart(); }
    void stepTo(double aSeconds) {
        while (now() + 0.5 * kDt < aSeconds) step();
    }
    // Steps until `aDone` holds, at most `aSeconds`; whether it came.
    bool stepUntil(const std::function<bool()>& aDone, double aSeconds = 20.0) {
        const double end = now() + aSeconds;
        while (!aDone()) {
            if (now() >= end) return false;
            step();
        }
        return true;
    }
    bool logged(const std::string& aLine) const {
        const auto& lines = log.lines();
        return std::find(lines.begin(), lines.end(), aLine) != lines.end();
    }
    bool stepUntilLogged(const std::string& aLine, double aSeconds = 20.0) {
        return stepUntil([&] { return logged(aLine); }, aSeconds);
    }

    // A finger's tap at a GUI point (pixels from the top left): down in one frame, up in the next.
    void tap(engine::Vec2 aGuiPoint, int aFinger = 7) {
        const engine::Vec2 screen{aGuiPoint.x, static_cast<float>(height) - aGuiPoint.y};
        engine::InputState::of(rt).touchDown(aFinger, screen);
        step();
        engine::InputState::of(rt).touchUp(aFinger, screen);
        step();
    }
    static engine::Vec2 centre(engine::Rect aRect) {
        return {aRect.x + 0.5f * aRect.width, aRect.y + 0.5f * aRect.height};
    }
    clHouseAdsLayout::stCard card() const { return clHouseAdsLayout::mCard(float(width), float(height)); }
    clHouseAdsLayout::stDialog dialog() const { return clHouseAdsLayout::mDialog(float(width), float(height)); }
    engine::Rect bannerStrip() const {
        return clHouseAdsLayout::mView(enAdSize::SmartBanner, enAdPosition::Bottom, float(width), float(height));
    }

    // The lines of `aExpected` that the log holds in that order, as far as they go.
    size_t inOrder(const std::vector<std::string>& aExpected) const {
        size_t next = 0;
        for (const std::string& line : log.lines())
            if (next < aExpected.size() && line == aExpected[next]) ++next;
        return next;
    }
    // What the house adverts drew in the last GUI pass.
    static std::vector<engine::Gui::Command> adverts() {
        std::vector<engine::Gui::Command> drawn;
        for (const engine::Gui::Command& c : engine::Gui::lastFrame())
            if (c.depth == clHouseAdsLayer::cGUI_DEPTH) drawn.push_back(c);
        return drawn;
    }
    static bool drew(engine::Rect aRect) {
        const auto drawn = adverts();
        return std::any_of(drawn.begin(), drawn.end(), [&](const engine::Gui::Command& c) { return c.rect == aRect; });
    }
};

}  // namespace adtest
