/*
 * Runs the whole program loop from a command line and a script of timed input, and checks what
 * reached a behaviour in the scene. run() writes the script and calls App::run(), which builds the
 * scene through the builder given in SetUp(); TouchWatcher then notes touches in the globals that
 * the tests read afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/host/App.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Seen {
    uint64_t frame;
    TouchPhase phase;
    Vec2 position;
};
// Kept outside the fixture so that the watcher, made inside the run, can write to them; SetUp()
// empties them for the next test.
std::vector<Seen> seen;
bool quitMomentRan = false;

class TouchWatcher : public Behaviour {
public:
    void frameStep() override {
        // Only beginnings and ends are kept, so a tap leaves two entries. One is taken off
        // frameCount() to match the script's numbering, which starts at 0.
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended)
                seen.push_back({Time::frameCount() - 1, t.phase, t.position});
    }
    void onApplicationQuit() override { quitMomentRan = true; }
};

// A whole run of the program's loop in this process, on a 200 x 100 headless picture.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        quitMomentRan = false;
        dir = fs::temp_directory_path() / ("gyro_apprun_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        app.setSceneBuilder([](Runtime& rt) {
            SceneObject& cam = rt.scene().create("cam");
            cam.transform().setPosition({0, 0, -10});
            cam.addComponent<Camera>().orthographicSize = 5.0f;  // 10 pixels per unit
            SceneObject& button = rt.scene().create("Button");
            button.transform().setPosition({2.0f, -1.0f, 0});
            button.addComponent<BoxCollider2D>().offset = {0.5f, 0.5f};
            rt.scene().create("watcher").addComponent<TouchWatcher>();
        });
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& script) {
        const std::string path = (dir / "script.txt").string();
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the run opens it.
        std::ofstream(path) << script;
        std::vector<std::string> args{"gyrolane", "--headless", "--size", "200x100", "--dt", "0.02",
                                      "--data-dir", dir.string(), "--script", path};
        // argv points into the strings of args, which must therefore stay unchanged until run()
        // returns.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return app.run(int(argv.size()), argv.data());
    }
    App app;
    fs::path dir;
};

TEST_F(AppRun, TapObjectTapsTheCentreOfTheColliderWhereTheCameraShowsIt) {
    EXPECT_EQ(run("2 tap-object Button\n5 quit\n"), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    // The collider's centre (2.5, -0.5) is 100 + 10 x 2.5 = 125 pixels right and 50 - 5 = 45 up.
    EXPECT_NEAR(seen[0].position.x, 125.0f, 0.01f);
    EXPECT_NEAR(seen[0].position.y, 45.0f, 0.01f);
    EXPECT_EQ(seen[1].frame, 3u);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(quitMomentRan);
}

TEST_F(AppRun, ATapIsInWindowPixelsFromTheTopLeft) {
    EXPECT_EQ(run("0 tap 10 20\n3 quit\n"), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 0u);
    EXPECT_NEAR(seen[0].position.x, 10.0f, 0.01f);
    // Touch positions count up from the bottom: 20 down from the top of a picture 100 high is 80.
    EXPECT_NEAR(seen[0].position.y, 80.0f, 0.01f);
}

TEST_F(AppRun, EscapeEndsTheRunOnADesktopAndTheQuitMomentRuns) {
    EXPECT_EQ(run("1 key Escape\n"), 0);  // without it the run would go on for ever
    EXPECT_TRUE(quitMomentRan);
}

}  // namespace
