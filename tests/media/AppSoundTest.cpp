// Whether a run of the program opens a sound device: a headless one only when a driver is asked
// for by name (the disk driver records), and then while its first frames run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioStage.h"
#include "engine/host/App.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace fs = std::filesystem;

namespace {

// name becomes the suffix of the test's name, so it must be unique and made of letters and digits.
struct Case {
    const char* name;
    std::optional<std::string> driver;  // SDL_AUDIODRIVER, or none set
    bool wantsSound;
};

class AppSound : public ::testing::TestWithParam<Case> {};

TEST_P(AppSound, AHeadlessRunOpensADeviceOnlyWhenOneIsNamed) {
    const Case& k = GetParam();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may not outlive the setenv or unsetenv
    // below.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    if (k.driver) ::setenv("SDL_AUDIODRIVER", k.driver->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    const fs::path dir = fs::temp_directory_path() / ("gyro_appsound_" + std::to_string(::getpid()));
    // Stays empty if the builder never runs or finds no AudioStage, which the ASSERT at the end
    // tells apart from a stage that wants no sound.
    std::optional<bool> wanted;
    engine::App app;
    app.setSceneBuilder([&wanted](engine::Runtime& rt) {
        if (auto* stage = rt.stage<engine::AudioStage>()) wanted = stage->wantsSound();
    });
    std::vector<std::string> args{"gyrolane", "--headless", "--frames", "3", "--dt", "0.02", "--data-dir", dir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    engine::Log::setQuiet(true);
    EXPECT_EQ(app.run(int(argv.size()), argv.data()), 0);
    engine::Log::setQuiet(false);
    // The variable is put back before the ASSERT, which returns from the test when it fails and
    // would otherwise leave the changed driver to later tests in this process.
    if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(*wanted, k.wantsSound);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AppSound,
                         ::testing::Values(Case{"none", std::nullopt, false}, Case{"dummy", "dummy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
