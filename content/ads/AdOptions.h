#pragma once

namespace engine {
class App;
}

namespace content {

// The game's advert options: `--ads off|house|no-fill|fail-load|fail-show` and
// `--consent auto|required|not-required` (defaults house and auto). Sets the advertising service
// the game talks to, now and whenever an option changes it: the local house adverts, or none
// with `--ads off`.
void addAdOptions(engine::App& app);

}  // namespace content
