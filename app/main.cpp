// The gyrolane program. The menus and the start-up sequence come later; until then a run goes
// straight into a level (`--play-level N`, level 1 by default) and plays it again and again.
#include <charconv>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/PlayLevel.h"
#include "content/ads/AdOptions.h"
#include "engine/host/App.h"
#include "engine/scene/Runtime.h"

int main(int argc, char** argv) {
    engine::App app;
    content::addAdOptions(app);
    int level = 0;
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
        content::buildPlayLevelScene(rt, level);
    });
    return app.run(argc, argv);
}
