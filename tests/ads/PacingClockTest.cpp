#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/host/App.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "src/platform/clAdManager.h"

namespace {

// Reads the pacing clock in every frame step; pauses the game at frame 10 and, when asked, takes
// its time over each frame.
class ClockReader : public engine::Behaviour {
public:
    static inline double pacing = 0.0;
    static inline float game = 0.0f;
    static inline std::chrono::milliseconds linger{0};
    void frameStep() override {
        if (engine::Time::frameCount() == 10) engine::Time::setTimeScale(0.0f);
        pacing = clAdManager::mNow();
        game = engine::Time::gameClock();
        std::this_thread::sleep_for(linger);
    }
};

double runFor(std::vector<std::string> aArgs) {
    const auto dir = std::filesystem::temp_directory_path() / ("gyro-clock-" + std::to_string(::getpid()));
    aArgs.insert(aArgs.begin(), {"gyrolane", "--headless", "--data-dir", dir.string()});
    std::vector<char*> argv;
    for (std::string& a : aArgs) argv.push_back(a.data());
    engine::App app;
    app.setSceneBuilder([](engine::Runtime& rt) { rt.scene().create("Clock").addComponent<ClockReader>(); });
    EXPECT_EQ(app.run(int(argv.size()), argv.data()), 0);
    std::filesystem::remove_all(dir);
    return ClockReader::pacing;
}

// With a fixed frame time the pacing clock advances by it in every frame, paused or not, so that a
// reproducible run meets the 45 s and 60 s rules as a player would.
TEST(PacingClock, FollowsTheFixedFrameTimeAcrossTheWholeRun) {
    ClockReader::linger = std::chrono::milliseconds(0);
    EXPECT_NEAR(runFor({"--dt", "0.05", "--frames", "40"}), 40 * 0.05, 1e-4);
    EXPECT_NEAR(ClockReader::game, 10 * 0.05f, 1e-4f);
}

// Without one it follows the wall clock.
TEST(PacingClock, FollowsTheWallClockOtherwise) {
    ClockReader::linger = std::chrono::milliseconds(30);
    EXPECT_GE(runFor({"--frames", "8"}), 7 * 0.030);
}

}  // namespace
