/*
 * Parses input scripts from text and checks the actions that come out, or the exact message when a
 * line is refused. A script line is a frame number, an event and what the event needs; tap, key
 * and click each become a press and a release one frame later, and the actions are kept sorted by
 * frame. After a parse, runFrame hands the due actions to a callback. The largest frame numbers
 * get tests of their own, since a release must still have a frame to fall on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/host/Script.h"

using namespace engine;
using Kind = ScriptAction::Kind;

namespace {

TEST(Scripts, EventsBecomeActionsInFrameOrder) {
    Script s;
    std::string error;
    // The text mixes what a parser could trip over: comments, a blank line, a Windows line end,
    // names with a space in them, an event out of order and a last line without a line end.
    ASSERT_TRUE(Script::parse("# a comment line\n"
                              "\n"
                              "10 tap 100 200   # tap the middle\n"
                              "3 key Left Ctrl\n"
                              "4 down 1 2\n"
                              "5 move 3.5 4\n"
                              "6 up 5 6\n"
                              "7 click 7 8\r\n"
                              "8 tap-object Play Button\n"
                              "9 screenshot shots/one.png\n"
                              "12 quit",
                              s, error))
        << error;
    const auto& a = s.actions();
    ASSERT_EQ(a.size(), 12u);
    // Nine events make twelve actions, as tap, key and click count twice. Within a frame the order
    // of the lines holds: at frame 8 the release of the click from frame 7 comes before
    // tap-object, which stands on the next line.
    const std::vector<std::pair<uint64_t, Kind>> expected{
        {3, Kind::KeyDown}, {4, Kind::KeyUp},     {4, Kind::TouchDown}, {5, Kind::TouchMove},
        {6, Kind::TouchUp}, {7, Kind::MouseDown}, {8, Kind::MouseUp},   {8, Kind::TapObject},
        {9, Kind::Screenshot}, {10, Kind::TouchDown}, {11, Kind::TouchUp}, {12, Kind::Quit}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a[i].frame, expected[i].first) << i;
        EXPECT_EQ(a[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ(a[0].text, "Left Ctrl");
    EXPECT_EQ(a[3].x, 3.5f);
    EXPECT_EQ(a[7].text, "Play Button");
    EXPECT_EQ(a[8].text, "shots/one.png");
    EXPECT_EQ(a[9].x, 100.0f);
    EXPECT_EQ(a[9].y, 200.0f);
    EXPECT_EQ(a[9].line, 3);
}

TEST(Scripts, TheWindowsEventsAreActionsToo) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse("2 resize 400 900\n3 focus-lost\n4 focus-gained\n5 background\n6 foreground\n", s, error))
        << error;
    const auto& a = s.actions();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].kind, Kind::Resize);
    // A resize carries its width in x and its height in y.
    EXPECT_EQ(a[0].x, 400.0f);
    EXPECT_EQ(a[0].y, 900.0f);
    EXPECT_EQ(a[1].kind, Kind::FocusLost);
    EXPECT_EQ(a[2].kind, Kind::FocusGained);
    EXPECT_EQ(a[3].kind, Kind::Background);
    EXPECT_EQ(a[4].kind, Kind::Foreground);
    EXPECT_EQ(a[4].frame, 6u);
}

TEST(Scripts, RunFrameHandsOutWhatIsDue) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse("0 tap 1 1\n2 quit\n", s, error));
    std::vector<Kind> seen;
    s.runFrame(0, [&](const ScriptAction& a) { seen.push_back(a.kind); });
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::TouchDown}));
    // Frame 1 was never run, yet its release is not lost: it comes now, ahead of the quit. The
    // press from frame 0 is not handed out again.
    s.runFrame(2, [&](const ScriptAction& a) { seen.push_back(a.kind); });
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::TouchDown, Kind::TouchUp, Kind::Quit}));
}

// A script with one fault and the whole message it must give, compared to the letter.
struct BadLine {
    const char* text;
    const char* error;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScripts, TheFirstBadLineIsReportedWithItsNumber) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::parse(GetParam().text, s, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(s.actions().empty());
}

// The two kinds of too large a frame get different answers. 18446744073709551616 does not fit in
// 64 bits, so it is no frame number at all; one less does fit, but leaves a tap no frame for its
// release. A comment is cut off before the arguments are checked, so a screenshot followed only by
// one has no file name.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScripts,
    ::testing::Values(BadLine{"0 tap 1 1\nx tap 1 1", "line 2: 'x' is not a frame number"},
                      BadLine{"-1 quit", "line 1: '-1' is not a frame number"},
                      BadLine{"5", "line 1: an event is missing after the frame number"},
                      BadLine{"# c\n\n5 jump 1 2", "line 3: unknown event 'jump'"},
                      BadLine{"5 tap 1", "line 1: 'tap' needs X Y"},
                      BadLine{"5 move a b", "line 1: 'move' needs X Y as pixels, got 'a b'"},
                      BadLine{"5 down -1 3", "line 1: 'down' needs X Y as pixels, got '-1 3'"},
                      BadLine{"5 click 1 2 3", "line 1: unexpected '3' after 'click X Y'"},
                      BadLine{"5 key", "line 1: 'key' needs a key name"},
                      BadLine{"5 key Hyperspace", "line 1: unknown key name 'Hyperspace'"},
                      BadLine{"5 tap-object", "line 1: 'tap-object' needs an object name"},
                      BadLine{"5 screenshot   # no file", "line 1: 'screenshot' needs a file name"},
                      BadLine{"5 quit now", "line 1: unexpected 'now' after 'quit'"},
                      BadLine{"5 resize 400", "line 1: 'resize' needs W H, whole pixels from 16 to 8192"},
                      BadLine{"5 resize 8 900", "line 1: 'resize' needs W H, whole pixels from 16 to 8192"},
                      BadLine{"5 resize 400.5 900", "line 1: 'resize' needs W H, whole pixels from 16 to 8192"},
                      BadLine{"5 focus-lost twice", "line 1: unexpected 'twice' after 'focus-lost'"},
                      // Its release would wrap round to frame 0.
                      BadLine{"1 tap 1 1\n18446744073709551615 tap 1 1",
                              "line 2: frame 18446744073709551615 is past the last frame, 18446744073709551614"},
                      BadLine{"18446744073709551616 quit", "line 1: '18446744073709551616' is not a frame number"}));

TEST(Scripts, AMissingFileIsAnError) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::load("/no/such/script.txt", s, error));
    EXPECT_EQ(error, "cannot read /no/such/script.txt");
}

// On some systems a folder can be opened like a file and yields no text, which would pass for a
// script without events. It has to be told apart and refused.
TEST(Scripts, AFolderIsNotAnEmptyScript) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    Script s;
    std::string error;
    EXPECT_FALSE(Script::load(folder, s, error));
    EXPECT_EQ(error, folder + " is a folder, not a script file");
}

TEST(Scripts, TheLastFramePressesAndLetsGo) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse("18446744073709551614 tap 3 4", s, error)) << error;
    ASSERT_EQ(s.actions().size(), 2u);
    // The highest frame a tap may have is two below 2 to the 64th, so its release takes the very
    // largest number without wrapping to 0.
    EXPECT_EQ(s.actions()[1].frame, 18446744073709551615u);
}

}  // namespace
