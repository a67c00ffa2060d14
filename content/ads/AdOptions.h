#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One command-line option of the game's: `name VALUE`; `apply` takes the value, or says what is
// wrong with it. The program hands these to its command line.
struct GameOption {
    std::string name, valueName, help;
    std::function<std::string(std::string_view value)> apply;
};

// The game's advert options: `--ads off|house|no-fill|fail-load|fail-show` and
// `--consent auto|required|not-required` (defaults house and auto). Sets the advertising service
// the game talks to, now and whenever an option changes it: the local house adverts, or none
// with `--ads off`.
std::vector<GameOption> adOptions();

}  // namespace content
