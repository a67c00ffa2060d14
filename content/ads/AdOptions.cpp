/*
 * Turns two command-line words into an advertising service. Both option handlers share one
 * AdChoice; each checks its word, changes its own part and then installs a new service made from
 * the whole choice. The options therefore combine in either order, and a repeated option takes its
 * last value.
 */
#include "content/ads/AdOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/platform/ads/clLocalAdService.h"

namespace content {
namespace {

struct AdChoice {
    bool off = false;
    clLocalAdService::stSetup setup;
};

void apply(const AdChoice& choice) {
    // A null service stands for no adverts; the setup stays in the choice, so consent set while
    // adverts are off still counts if they are turned on later.
    clAdService::mSetCurrent(choice.off ? nullptr : std::make_shared<clLocalAdService>(choice.setup));
}

std::string bad(std::string_view value, const char* choices) {
    return "'" + std::string(value) + "' is not one of " + choices;
}

}  // namespace

std::vector<GameOption> adOptions() {
    // Shared ownership keeps the choice alive inside the handlers after this function has
    // returned.
    auto choice = std::make_shared<AdChoice>();
    // Installs the defaults at once, so a run without either option has a service too.
    apply(*choice);
    std::vector<GameOption> options;
    options.push_back({"--ads", "off|house|no-fill|fail-load|fail-show",
                  "what the desktop's house adverts serve (default house); off: no adverts",
                  [choice](std::string_view value) -> std::string {
                      using Serve = clLocalAdService::enServe;
                      std::optional<Serve> serve;
                      if (value == "house") serve = Serve::House;
                      else if (value == "no-fill") serve = Serve::NoFill;
                      else if (value == "fail-load") serve = Serve::FailLoad;
                      else if (value == "fail-show") serve = Serve::FailShow;
                      else if (value != "off") return bad(value, "off, house, no-fill, fail-load, fail-show");
                      // "off" is the one accepted word that leaves `serve` empty; an unknown word
                      // has already returned its message with the choice untouched.
                      choice->off = !serve;
                      if (serve) choice->setup.pServe = *serve;
                      apply(*choice);
                      return {};
                  }});
    options.push_back({"--consent", "auto|required|not-required",
                  "whether the advert consent dialog is asked (default auto: in European locales)",
                  [choice](std::string_view value) -> std::string {
                      using Mode = clLocalAdService::enConsentMode;
                      if (value == "auto") choice->setup.pConsent = Mode::Auto;
                      else if (value == "required") choice->setup.pConsent = Mode::Required;
                      else if (value == "not-required") choice->setup.pConsent = Mode::NotRequired;
                      else return bad(value, "auto, required, not-required");
                      apply(*choice);
                      return {};
                  }});
    return options;
}

}  // namespace content
