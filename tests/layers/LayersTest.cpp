/*
 * Tests the include rules first on small inputs, then on the real source tree. The table of edges
 * gives refusal made-up paths and touches no disk, while the resolve checks need the named files
 * to exist under GYRO_SOURCE_DIR. The last test chains the three functions as they are meant to be
 * used: includesOf reads a file's lines, resolve turns each into a place or nothing, and refusal
 * judges the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tests/layers/IncludeRules.h"

namespace {

namespace fs = std::filesystem;

// With a target given, refusal compares only the folders of from and target, and header merely
// labels the case. With an empty target, header and quoted decide the answer.
struct Edge {
    const char* from;
    const char* header;
    bool quoted;
    const char* target;  // the included file's place; empty for an outside header
    bool allowed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Edge's namespace; without
// it a failing case would be shown as raw bytes.
void PrintTo(const Edge& e, std::ostream* os) { *os << e.from << " -> " << e.header; }

class Rules : public ::testing::TestWithParam<Edge> {};

TEST_P(Rules, HoldEachEdgeAgainstTheTable) {
    const Edge e = GetParam();
    // The 1 only fills Include's line field, which refusal does not read.
    const std::string why = layers::refusal(e.from, {e.header, e.quoted, 1}, e.target);
    EXPECT_EQ(why.empty(), e.allowed) << e.from << " -> " << e.header << ": " << why;
}

// The longest folder that counts as an area decides an edge: bench/peer/PlainSdl.cpp belongs to
// "bench/peer", which may include only "bench", so engine/render is refused although bench itself
// may use it. Libraries go by path prefix instead, so jni.h is allowed in engine/platform/jni/ and
// refused in engine/platform/posix/, both in one area. SDL_mixer.h is caught by the prefix "SDL_".
// A header of no known library passes in angle brackets, like vector, and is refused in quotes,
// like missing.h.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    ::testing::Values(
        // Inside engine/: downward only, never between the middle layers.
        Edge{"engine/host/App.cpp", "engine/render/Canvas.h", true, "engine/render/Canvas.h", true},
        Edge{"engine/render/Camera.cpp", "engine/scene/Runtime.h", true, "engine/scene/Runtime.h", true},
        Edge{"engine/scene/Scene.cpp", "engine/platform/Log.h", true, "engine/platform/Log.h", true},
        Edge{"engine/render/Canvas.cpp", "engine/host/Window.h", true, "engine/host/Window.h", false},
        Edge{"engine/audio/AudioStage.cpp", "engine/render/Gui.h", true, "engine/render/Gui.h", false},
        Edge{"engine/scene/Runtime.h", "engine/input/Input.h", true, "engine/input/Input.h", false},
        Edge{"engine/platform/Application.cpp", "engine/scene/Runtime.h", true, "engine/scene/Runtime.h", false},
        Edge{"engine/platform/posix/Os.cpp", "engine/platform/Os.h", true, "engine/platform/Os.h", true},
        // The game: app -> content -> src -> engine, and the host only for programs.
        Edge{"src/core/clGameRefs.cpp", "engine/scene/Ref.h", true, "engine/scene/Ref.h", true},
        Edge{"src/core/clGameRefs.cpp", "content/Content.h", true, "content/Content.h", false},
        Edge{"src/core/clGameRefs.cpp", "engine/host/App.h", true, "engine/host/App.h", false},
        Edge{"engine/scene/Scene.cpp", "src/core/clGameDefs.h", true, "src/core/clGameDefs.h", false},
        Edge{"content/Content.cpp", "src/menus/clMenuManager.h", true, "src/menus/clMenuManager.h", true},
        Edge{"app/main.cpp", "engine/host/App.h", true, "engine/host/App.h", true},
        Edge{"tests/media/AppRunTest.cpp", "engine/host/App.h", true, "engine/host/App.h", true},
        Edge{"bench/BenchDraw.cpp", "tests/menus/MenuTestKit.h", true, "tests/menus/MenuTestKit.h", false},
        Edge{"bench/peer/PlainSdl.cpp", "engine/render/Canvas.h", true, "engine/render/Canvas.h", false},
        // Outside libraries.
        Edge{"engine/render/Canvas.cpp", "SDL.h", false, "", true},
        Edge{"src/core/clAuxFunctions.cpp", "SDL.h", false, "", false},
        Edge{"content/Content.cpp", "SDL_mixer.h", false, "", false},
        Edge{"src/core/clAuxFunctions.cpp", "SDL2/SDL.h", false, "", false},
        Edge{"bench/peer/PlainSdl.cpp", "SDL.h", false, "", true},
        Edge{"bench/BenchDraw.cpp", "SDL.h", false, "", false},
        Edge{"src/gameplay/clEngine.cpp", "box2d/box2d.h", false, "", false},
        Edge{"engine/platform/jni/JniCall.cpp", "jni.h", false, "", true},
        Edge{"engine/platform/android/Os.cpp", "jni.h", false, "", true},
        Edge{"engine/platform/android/Os.cpp", "android/asset_manager.h", false, "", true},
        Edge{"engine/platform/posix/Os.cpp", "jni.h", false, "", false},
        Edge{"engine/platform/posix/Http.cpp", "curl/curl.h", false, "", true},
        Edge{"engine/platform/android/Http.cpp", "curl/curl.h", false, "", false},
        Edge{"src/core/clAuxFunctions.cpp", "curl/curl.h", false, "", false},
        Edge{"engine/render/Canvas.cpp", "jni.h", false, "", false},
        Edge{"src/platform/clAndroidTools.cpp", "jni.h", false, "", false},
        Edge{"tests/platform/JvmTest.cpp", "jni.h", false, "", true},
        Edge{"src/core/clDebug.cpp", "gtest/gtest.h", false, "", false},
        Edge{"tests/engine/SceneTest.cpp", "gtest/gtest.h", false, "", true},
        Edge{"src/core/clDebug.cpp", "vector", false, "", true},
        Edge{"src/core/clDebug.cpp", "missing.h", true, "", false}));

TEST(IncludeLines, AreReadWithTheirLinesAndKinds) {
    const auto found = layers::includesOf("#include <vector>\n// #include \"commented.h\"\n  #  include \"a/b.h\"  // why\nint x;\n");
    // The second line begins with slashes, so the pattern, anchored at the line's start, passes
    // over it. It still counts, which makes the third line number 3.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].header, "vector");
    EXPECT_FALSE(found[0].quoted);
    EXPECT_EQ(found[1].header, "a/b.h");
    EXPECT_TRUE(found[1].quoted);
    EXPECT_EQ(found[1].line, 3);
}

TEST(IncludeLines, ResolveAsTheCompilerWould) {
    const fs::path root(GYRO_SOURCE_DIR);
    EXPECT_EQ(layers::resolve(root, "tests/gameplay/HudTest.cpp", {"PlayFixture.h", true, 1}), "tests/gameplay/PlayFixture.h");
    // Neither tests/core/gameplay/ nor a top-level gameplay/ holds the file, so the third
    // candidate, under tests/, answers.
    EXPECT_EQ(layers::resolve(root, "tests/core/GameDataTest.cpp", {"gameplay/PlayFixture.h", true, 1}),
              "tests/gameplay/PlayFixture.h");
    EXPECT_EQ(layers::resolve(root, "src/core/clGameRefs.cpp", {"engine/scene/Ref.h", true, 1}), "engine/scene/Ref.h");
    // The path is normalised before it is returned: src/core/../../engine/scene/Ref.h becomes
    // engine/scene/Ref.h, a form whose area can be read.
    EXPECT_EQ(layers::resolve(root, "src/core/clGameRefs.cpp", {"../../engine/scene/Ref.h", true, 1}), "engine/scene/Ref.h");
    // An angle include is never looked up in the tree, even when such a file exists.
    EXPECT_EQ(layers::resolve(root, "src/core/clGameRefs.cpp", {"engine/scene/Ref.h", false, 1}), "");
    EXPECT_EQ(layers::resolve(root, "src/core/clGameRefs.cpp", {"no/such.h", true, 1}), "");
}

// Every #include of the program, its tests, tools and benchmarks, held against the table.
TEST(Layers, EveryIncludeOfTheTreeKeepsToThem) {
    const fs::path root(GYRO_SOURCE_DIR);
    // Refusals are gathered rather than asserted one by one, so a single run lists them all.
    std::ostringstream refused;
    int files = 0;
    for (const char* top : {"app", "content", "src", "engine", "tests", "tools", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc")) continue;
            ++files;
            // Places must be relative and use '/' on every platform, because the rules compare
            // them by prefix and split them at '/'.
            const std::string from = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const layers::Include& inc : layers::includesOf(text)) {
                // An empty place from resolve sends the include to the library rules, so a quoted
                // library header that is not in the tree is still judged as one.
                const std::string why = layers::refusal(from, inc, layers::resolve(root, from, inc));
                if (!why.empty()) refused << "\n  " << from << ":" << inc.line << ": " << inc.header << ": " << why;
            }
        }
    }
    // Without a lower bound, a walk that matched almost no files would pass with nothing refused.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(refused.str().empty()) << "includes against the layers:" << refused.str();
}

}  // namespace
