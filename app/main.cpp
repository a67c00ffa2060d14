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
#include "content/ads/AdOptions.h"
#include "engine/host/App.h"
#include "engine/scene/Runtime.h"

int main(int argc, char** argv) {
    engine::App app;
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
