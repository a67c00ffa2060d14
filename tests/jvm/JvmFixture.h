#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/EmbeddedJvm.h"
#include "engine/platform/jni/JavaRuntime.h"
#include "engine/platform/jni/JavaSession.h"
#include "src/core/clGameData.h"
#include "src/platform/clAndroidTools.h"

namespace jvmtest {

// Which plug-in class the VM's class path holds beside the Android stand-ins.
enum class Plugin { Complete, Incomplete, Missing };

// The program's one Java VM, started by the first test that needs it. ctest runs every test in
// a process of its own, so each gets the plug-in it asks for; when the whole program runs in
// one process, the tests that need another plug-in than the first one's are skipped.
class SharedVm {
public:
    enum class Outcome { Ready, OtherPlugin, Failed };

    static Outcome ensure(Plugin plugin) {
        static std::optional<Outcome> started;
        static Plugin running = plugin;
        if (started) return *started == Outcome::Ready && running != plugin ? Outcome::OtherPlugin : *started;
        running = plugin;
        engine::java::EmbeddedJvm::Options options;
        options.library = GYRO_JVM_LIBRARY;
        options.classPath = classPath(plugin);
        // Small and quick to start; -Xcheck:jni reports any misuse of JNI by the bridge, -Xrs
        // leaves the test program's own signals alone.
        options.vmOptions = {"-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-XX:-UsePerfData",
                             "-Xrs", "-Xcheck:jni"};
        started = engine::java::EmbeddedJvm::start(options) ? Outcome::Ready : Outcome::Failed;
        return *started;
    }

private:
    static std::string classPath(Plugin plugin) {
        const std::string classes = GYRO_JVM_CLASSES;
        std::string path = classes + "/standins";
        if (plugin == Plugin::Complete) path += ":" + classes + "/plugin";
        if (plugin == Plugin::Incomplete) path += ":" + classes + "/plugin-incomplete";
        return path;
    }
};

// A test on the shared VM as a phone would run the game: the platform is Android, the activity
// is a new stand-in activity at each read (they are counted), the stand-ins' journal is empty,
// the data directory is a fresh folder and the clock stands at a fixed moment.
class JvmTest : public ::testing::Test {
protected:
    explicit JvmTest(Plugin plugin = Plugin::Complete) : plugin_(plugin) {}

    void SetUp() override {
        switch (SharedVm::ensure(plugin_)) {
            case SharedVm::Outcome::Failed: FAIL() << "the Java VM did not start"; break;
            case SharedVm::Outcome::OtherPlugin: GTEST_SKIP() << "this process's Java VM holds another plug-in"; break;
            case SharedVm::Outcome::Ready: break;
        }
        engine::Application::overridePlatform(engine::Platform::Android);
        engine::java::JavaRuntime::setActivitySource([this] { return makeActivity(); });
        recorder("reset", "()V");
        dir_ = std::filesystem::temp_directory_path() /
               ("gyro-jvm-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        engine::files::setDataDirectory(dir_.string());
        clAndroidTools::mSetClock([] { return engine::LocalDateTime{2031, 4, 5, 9, 8, 7}; });
        clGameData::mRestoreDefaults();
        engine::Log::setQuiet(true);
    }

    void TearDown() override {
        engine::Log::setQuiet(false);
        clGameData::mRestoreDefaults();
        clAndroidTools::mSetClock({});
        engine::files::setDataDirectory("");
        std::filesystem::remove_all(dir_);
        engine::java::JavaRuntime::setActivitySource({});
        engine::Application::overridePlatform(std::nullopt);
    }

    // A static method of the stand-ins' recorder, through the bridge itself.
    engine::java::JavaValue recorder(const char* method, const char* signature,
                                     std::initializer_list<engine::java::JavaValue> arguments = {}) {
        engine::java::JavaSession java("test recorder");
        const auto recorderClass = java.findClass("gyrotest/Recorder");
        if (!recorderClass) return {};
        return java.callStatic(*recorderClass, method, signature, arguments).value_or(std::monostate{});
    }
    std::string recorderText(const char* method) {
        const engine::java::JavaValue v = recorder(method, "()Ljava/lang/String;");
        const auto* text = std::get_if<std::string>(&v);
        return text ? *text : "(null)";
    }
    std::string journal() { return recorderText("journal"); }
    void answer(const std::string& method, const std::string& value) {
        recorder("answer", "(Ljava/lang/String;Ljava/lang/String;)V", {method, value});
    }
    void failIn(const std::string& method) { recorder("failIn", "(Ljava/lang/String;)V", {method}); }

    int activityReads = 0;
    std::filesystem::path dir_;

private:
    engine::java::JavaObject makeActivity() {
        ++activityReads;
        engine::java::JavaSession java("test activity");
        const auto activityClass = java.findClass("android/app/Activity");
        if (!activityClass) return {};
        return java.create(*activityClass, "()V").value_or(engine::java::JavaObject{});
    }

    Plugin plugin_;
};

}  // namespace jvmtest
