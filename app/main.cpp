// The gyrolane program: the game from its first scene, or, with `--play-level N`, a run straight
// into one level played again and again without the menus (the level solver's plans are
// replayed through it).
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/FirstScene.h"
#include "content/PlayLevel.h"
#include "content/TitleArt.h"
#include "content/ads/AdOptions.h"
#include "engine/host/App.h"
#include "engine/scene/Runtime.h"

namespace {

// The aspects (width / height) that every layout, ring and button of the game fits: from 9:20
// phones to 3:4 tablets.
constexpr float kNarrowestAspect = 0.45f;
constexpr float kWidestAspect = 0.75f;

constexpr const char* kSummary = "a portrait arcade game of four turning rings";
constexpr const char* kDescription =
    "Four rings turn around a centre, each with one door gap and some barriers. A tap hops the "
    "piece one track inward through a door, or outward through one below it; a tap with no door "
    "within reach, or a barrier sweeping into the piece, kills it and sends it back out. Reach the "
    "centre within 30 seconds. Sixteen levels, unlocked one after another.\n\n"
    "Click or touch anywhere below the top band to tap. The window keeps the shape it had at "
    "start, between 9:20 and 3:4; resized, it shows the whole game with a border. A level pauses "
    "when the window loses the focus or is minimised; the pause screen continues it.\n\n"
    "The player's profile is kept in profiles.dat and the sound switches in sound.dat, in the data "
    "directory.";

}  // namespace

int main(int argc, char** argv) {
    engine::App app;
    app.setDescription(kSummary, kDescription);
    app.keepAspectWithin(kNarrowestAspect, kWidestAspect);
    app.setWindowIcon(content::art::drawTitleArt);
    for (const content::GameOption& o : content::adOptions()) app.addOption(o.name, o.valueName, o.help, o.apply);
    std::optional<int> level;
    app.addOption("--play-level", "N", "play level N (0 to 15) again and again, without the menus",
                  [&level](std::string_view value) -> std::string {
                      int n = -1;
                      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
                      if (error != std::errc() || end != value.data() + value.size() || n < 0 || n > 15)
                          return "a level from 0 to 15, not '" + std::string(value) + "'";
                      level = n;
                      return {};
                  });
    app.setSceneBuilder([&level](engine::Runtime& rt) {
        content::registerAll(rt);
        if (level)
            content::buildPlayLevelScene(rt, *level);
        else
            content::buildFirstScene(rt);
    });
    return app.run(argc, argv);
}
