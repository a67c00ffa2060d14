/*
 * Feeds command lines to App::parse() and checks the Parsed it returns and the AppOptions it
 * leaves in the app. A parse that ends the program sets exitStatus, to 2 for a mistake and 0 for
 * help or version, with the text in message; otherwise exitStatus stays empty. Options added with
 * addOption() must be registered before parse(), since their handlers are called from it.
 */
#include <gtest/gtest.h>

#include "engine/host/App.h"

using namespace engine;

namespace {

// One row of the table: the arguments without the program's name, and a piece of text the message
// must contain. It is searched for as a substring, so a row needs only the telling part.
struct BadOptions {
    std::vector<std::string> args;
    std::string says;
};

class Options : public ::testing::TestWithParam<BadOptions> {};

TEST_P(Options, ABadOptionSaysWhatIsWrongOnOneLineAndExitsTwo) {
    App app;
    // A handler answers with an empty string to accept the value, or with the reason for refusing
    // it. For 99 the reason starts "'99' is not a level", and the table expects the option's name
    // and a colon before it.
    app.addOption("--play-level", "N", "start playing level N", [](std::string_view v) {
        return v == "3" ? std::string() : "'" + std::string(v) + "' is not a level from 1 to 16";
    });
    const App::Parsed p = app.parse(GetParam().args);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(p.exitStatus);
    EXPECT_EQ(*p.exitStatus, 2);
    EXPECT_EQ(p.message.find('\n'), std::string::npos) << p.message;
    EXPECT_NE(p.message.find(GetParam().says), std::string::npos) << p.message;
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(p.message.rfind("gyrolane: ", 0), 0u) << p.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Options,
    ::testing::Values(BadOptions{{"--bogus"}, "unknown option --bogus"},
                      BadOptions{{"stray"}, "unexpected argument 'stray'"},
                      BadOptions{{"--frames"}, "--frames needs a value"},
                      BadOptions{{"--frames", "0"}, "--frames: '0'"},
                      BadOptions{{"--frames", "five"}, "--frames: 'five'"},
                      BadOptions{{"--frames=-3"}, "--frames: '-3'"},
                      BadOptions{{"--dt", "0"}, "--dt: '0'"},
                      BadOptions{{"--dt", "fast"}, "--dt: 'fast'"},
                      BadOptions{{"--size", "540"}, "--size: '540'"},
                      BadOptions{{"--size", "540x0"}, "--size: '540x0'"},
                      BadOptions{{"--size", "axb"}, "--size: 'axb'"},
                      BadOptions{{"--device", "phone"}, "--device: 'phone'"},
                      BadOptions{{"--screenshot", "4"}, "--screenshot: '4'"},
                      BadOptions{{"--screenshot", "x:shot.png"}, "--screenshot: 'x:shot.png'"},
                      BadOptions{{"--screenshot", "4:"}, "--screenshot: '4:'"},
                      BadOptions{{"--data-dir="}, "--data-dir: the value is empty"},
                      BadOptions{{"--headless=yes"}, "--headless takes no value"},
                      BadOptions{{"--play-level", "99"}, "--play-level: '99' is not a level"},
                      BadOptions{{"--headless", "--frames", "2", "--log"}, "--log needs a value"}));

TEST(OptionsGood, EveryOptionIsTaken) {
    App app;
    std::string level;
    app.addOption("--play-level", "N", "start playing level N", [&](std::string_view v) {
        level = v;
        return std::string();
    });
    // Values come both after "=" and as the next argument, and the lone "-" after --script is a
    // value although it begins with a dash.
    const App::Parsed p = app.parse({"--headless", "--frames", "5", "--dt=0.02", "--size", "540x960", "--device",
                                     "desktop", "--data-dir", "/tmp/x", "--script", "-", "--screenshot",
                                     "4:shot.png", "--screenshot", "0:first.png", "--log", "run.log",
                                     "--play-level", "7"});
    ASSERT_FALSE(p.exitStatus) << p.message;
    const AppOptions& o = app.options();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5u);
    EXPECT_FLOAT_EQ(*o.fixedFrameTime, 0.02f);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.device, DeviceType::Desktop);
    EXPECT_EQ(o.dataDirectory, "/tmp/x");
    EXPECT_EQ(o.scriptPath, "-");
    ASSERT_EQ(o.screenshots.size(), 2u);
    // Repeated options add up in the order given, not sorted by frame: 4 stays ahead of 0.
    EXPECT_EQ(o.screenshots[0], (std::pair<uint64_t, std::string>{4, "shot.png"}));
    EXPECT_EQ(o.logPath, "run.log");
    EXPECT_EQ(level, "7");
}

TEST(OptionsGood, DefaultsHelpAndVersion) {
    App app;
    app.addOption("--play-level", "N", "start playing level N", [](std::string_view) { return std::string(); });
    EXPECT_FALSE(app.parse({}).exitStatus);
    EXPECT_FALSE(app.options().headless);
    EXPECT_EQ(app.options().width, 576);
    EXPECT_EQ(app.options().height, 768);
    EXPECT_EQ(app.options().device, DeviceType::Handheld);
    const App::Parsed help = app.parse({"--help"});
    // An empty optional is not equal to 0, so this also shows that a status was set.
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.message.find("--screenshot FRAME:FILE.png"), std::string::npos);
    EXPECT_NE(help.message.find("--play-level N"), std::string::npos);
    const App::Parsed version = app.parse({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.message.rfind("gyrolane ", 0), 0u);
}

}  // namespace
