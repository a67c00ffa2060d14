/*
 * Checks the calls between the game and Java in a test VM: the game's own functions run, while the
 * Java side answers as told and keeps a journal of the calls it receives. A test sets answers or a
 * failure first, runs the operation, then compares the journal, the log or the returned value. The
 * cases go from plain plug-in calls through the share request and its picture file to exceptions,
 * refused arguments and references left in the VM.
 */
#include <functional>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/jvm/JvmFixture.h"

namespace {

using jvmtest::JvmTest;

// Gives a bool the same text as the answer set in the table, so all the calls can be compared as
// strings.
std::string yesNo(bool b) { return b ? "true" : "false"; }

struct PluginCall {
    const char* operation;
    std::function<std::string()> call;
    const char* method;  // the plug-in's
    const char* answer;  // what the stand-in is told to answer ("" for none)
    bool withActivity;
};

// Calls without a result are wrapped to return an empty string, which equals their empty answer,
// so one comparison serves the whole table.
const std::vector<PluginCall>& pluginCalls() {
    static const std::vector<PluginCall> calls{
        {"mIsConnected", [] { return yesNo(clAndroidTools::mIsConnected()); }, "mIsConnected", "true", true},
        {"mGetAndroidLocaleLanguageCode", [] { return clAndroidTools::mGetAndroidLocaleLanguageCode(); },
         "mGetLocaleLanguageCode", "pt", false},
        {"mGetAndroidLocaleCountryCode", [] { return clAndroidTools::mGetAndroidLocaleCountryCode(); },
         "mGetLocaleCountryCode", "BR", false},
        {"mGetGoogleLeaderboardID", [] { return clAndroidTools::mGetGoogleLeaderboardID(); }, "mGetGoogleLeaderboardID",
         "CgkIw8-board", false},
        {"mCallFacebook", [] { clAndroidTools::mCallFacebook(); return std::string(); }, "mCallFacebookQuillmoth", "",
         true},
        {"mCallVandorelInterstitiel", [] { clAndroidTools::mCallVandorelInterstitiel(); return std::string(); },
         "mCreateVandorelInterstitiel", "", true},
    };
    return calls;
}

TEST_F(JvmTest, EachPluginCallReachesItsMethodAndReturnsItsResultUnchanged) {
    for (const PluginCall& c : pluginCalls()) {
        SCOPED_TRACE(c.operation);
        // Clears the previous call from the journal and starts the activity numbers again, which
        // is why each entry expects Activity#1. The reads are compared as a difference, so their
        // count needs no reset.
        recorder("reset", "()V");
        if (*c.answer) answer(c.method, c.answer);
        const int readsBefore = activityReads;
        EXPECT_EQ(c.call(), c.answer);
        EXPECT_EQ(journal(), std::string(c.method) + (c.withActivity ? "(Activity#1)" : "()"));
        EXPECT_EQ(activityReads - readsBefore, c.withActivity ? 1 : 0);
    }
}

TEST_F(JvmTest, TheActivityIsReadAfreshAtEachCall) {
    answer("mIsConnected", "true");
    clAndroidTools::mIsConnected();
    clAndroidTools::mCallFacebook();
    // The changed number shows that the second call asked for the activity again instead of
    // keeping the first one.
    EXPECT_EQ(journal(), "mIsConnected(Activity#1) | mCallFacebookQuillmoth(Activity#2)");
    EXPECT_EQ(activityReads, 2);
}

// The literal is split after the cedilla because a hex escape takes the hex digits that follow and
// would swallow the a of "ais". The emoji is four bytes in UTF-8 but a pair of units in UTF-16, so
// converting unit by unit would spoil it.
TEST_F(JvmTest, TextCrossesTheBridgeUnchangedBothWays) {
    // Java holds UTF-16: accents, a character outside the basic plane and an embedded line break.
    const std::string text = "Fran\xC3\xA7" "ais \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x99\x82\nend";
    answer("mGetLocaleLanguageCode", text);
    EXPECT_EQ(clAndroidTools::mGetAndroidLocaleLanguageCode(), text);
}

TEST_F(JvmTest, TheGameDataTakesTheLocaleFromThePlugin) {
    answer("mGetLocaleCountryCode", "DE");
    answer("mGetLocaleLanguageCode", "de");
    engine::LogCapture log;
    clGameData::mInitiate();
    EXPECT_EQ(journal(), "mGetLocaleCountryCode() | mGetLocaleLanguageCode()");
    EXPECT_EQ(clGameData::pLocalization.pCountry, "DE");
    EXPECT_EQ(clGameData::pLocalization.pLanguage, "de");
    EXPECT_TRUE(clGameData::pLocalization.pEurope);
    EXPECT_TRUE(log.contains("Country: DE Europe: True Language: de"));
}

TEST_F(JvmTest, TheSdkLevelIsReadFromItsFieldOnEveryPlatform) {
    EXPECT_EQ(clAndroidTools::mGetSDKLevel(), 34);
    recorder("setSdkInt", "(I)V", {int32_t{29}});
    EXPECT_EQ(clAndroidTools::mGetSDKLevel(), 29);
    // Even with the platform set to Linux the value comes from the Java field, so the 29 set above
    // is still read.
    engine::Application::overridePlatform(engine::Platform::Linux);
    EXPECT_EQ(clAndroidTools::mGetSDKLevel(), 29);
    EXPECT_EQ(journal(), "") << "the system's class, not the plug-in";
}

class JvmShare : public JvmTest {
protected:
    const std::string message = "Can you beat my score of 45678 in Gyrolane?\n\n";
    const std::string subject = "Check out Gyrolane!";
    // Six different opaque colours in 3 by 2, so a swapped channel, row or column shows when the
    // file is read back.
    std::shared_ptr<engine::Texture> picture =
        engine::Texture::fromPixels("share", 3, 2, {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF000000u});
    std::string path() const { return (dir_ / "2031-04-05-090807.png").string(); }
    void share() { clAndroidTools::ShareScreenshot(picture, message, subject); }
};

TEST_F(JvmShare, TheShareRequestCarriesThePictureTheTextsAndTheType) {
    share();
    ASSERT_TRUE(engine::files::exists(path()));
    const auto written = engine::Texture::load(path());
    ASSERT_TRUE(written);
    EXPECT_TRUE(std::equal(written->pixels().begin(), written->pixels().end(), picture->pixels().begin()));

    const std::string uri = "file://" + path();
    // One string fixes both the content and the order of the Java calls. The journal writes a line
    // break as a backslash and an n, while the extra read back below holds the real one.
    EXPECT_EQ(journal(), "Intent() | setAction(android.intent.action.SEND) | Uri.parse(" + uri +
                             ") | putExtra(android.intent.extra.STREAM, Parcelable " + uri +
                             ") | putExtra(android.intent.extra.TEXT, String Can you beat my score of 45678 in "
                             "Gyrolane?\\n\\n) | putExtra(android.intent.extra.SUBJECT, String Check out Gyrolane!) | "
                             "setType(image/jpeg) | startActivity(Activity#1)");
    EXPECT_EQ(std::get<int32_t>(recorder("startedCount", "()I")), 1);
    EXPECT_EQ(recorderText("startedAction"), "android.intent.action.SEND");
    EXPECT_EQ(recorderText("startedType"), "image/jpeg");
    // The Java type comes before the value, so an extra put in with the wrong type fails too.
    const auto extra = [&](const char* key) {
        return std::get<std::string>(recorder("startedExtra", "(Ljava/lang/String;)Ljava/lang/String;", {std::string(key)}));
    };
    EXPECT_EQ(extra("android.intent.extra.STREAM"), "Parcelable " + uri);
    EXPECT_EQ(extra("android.intent.extra.TEXT"), "String " + message);
    EXPECT_EQ(extra("android.intent.extra.SUBJECT"), "String " + subject);
}

TEST_F(JvmShare, AFailedWriteEndsTheShareBeforeTheRequest) {
    engine::LogCapture log;
    // Armed for one write only: the second share below has to succeed without further setup.
    engine::files::failNextWriteAfter(5);
    share();
    // The picture is written before the Intent is built, so a failed write leaves the journal
    // empty, no partial file and no remembered path.
    EXPECT_EQ(journal(), "");
    EXPECT_FALSE(engine::files::exists(path()));
    EXPECT_EQ(clAndroidTools::mGetLastScreenshotPath(), "");
    EXPECT_TRUE(log.contains("ERROR: ShareScreenshot: the picture could not be written"));
    // The next share goes through.
    share();
    EXPECT_EQ(std::get<int32_t>(recorder("startedCount", "()I")), 1);
}

// A Java exception ends the one operation it happened in; the log says where and what.
struct Throwing {
    const char* method;
    std::function<void()> operation;
    const char* logged;
};

TEST_F(JvmShare, AThrowingMethodIsLoggedAndTheGameGoesOn) {
    const std::vector<Throwing> cases{
        {"mGetLocaleCountryCode", [] { clGameData::mInitiate(); },
         "ERROR: Java: mGetAndroidLocaleCountryCode: static method com/ferrowind/kestrelkit/AndroidTools."
         "mGetLocaleCountryCode()Ljava/lang/String; threw: java.lang.IllegalStateException: stand-in failure in "
         "mGetLocaleCountryCode"},
        {"mCallFacebookQuillmoth", [] { clAndroidTools::mCallFacebook(); },
         "ERROR: Java: mCallFacebook: static method com/ferrowind/kestrelkit/AndroidTools.mCallFacebookQuillmoth"
         "(Landroid/app/Activity;)V threw: java.lang.IllegalStateException"},
        {"parse", [this] { share(); },
         "ERROR: Java: ShareScreenshot: static method android/net/Uri.parse(Ljava/lang/String;)Landroid/net/Uri; "
         "threw: java.lang.IllegalStateException"},
        {"startActivity", [this] { share(); },
         "ERROR: Java: ShareScreenshot: method startActivity(Landroid/content/Intent;)V threw: "
         "java.lang.IllegalStateException"},
    };
    for (const Throwing& c : cases) {
        SCOPED_TRACE(c.method);
        // The last case depends on this: startActivity is reached only after parse, so the failure
        // set for parse must be gone.
        recorder("reset", "()V");
        answer("mGetLocaleLanguageCode", "de");
        answer("mIsConnected", "true");
        failIn(c.method);
        engine::LogCapture log;
        c.operation();
        // One line per exception, even for mInitiate, which goes on to ask for the language after
        // the country has failed.
        EXPECT_EQ(log.count("ERROR: Java"), 1);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_EQ(std::get<int32_t>(recorder("startedCount", "()I")), 0);
        // The bridge is clear: the next call goes through.
        EXPECT_TRUE(clAndroidTools::mIsConnected());
    }
}

TEST_F(JvmTest, AThrownLocaleLeavesTheOtherCodeAndTheLogLine) {
    answer("mGetLocaleLanguageCode", "de");
    failIn("mGetLocaleCountryCode");
    engine::LogCapture log;
    clGameData::mInitiate();
    // The two getters are separate operations, so the exception in the first does not keep the
    // second from being called.
    EXPECT_EQ(journal(), "mGetLocaleCountryCode() | mGetLocaleLanguageCode()");
    EXPECT_EQ(clGameData::pLocalization.pCountry, "");
    EXPECT_FALSE(clGameData::pLocalization.pEurope);
    EXPECT_TRUE(log.contains("Country:  Europe: False Language: de"));
}

TEST_F(JvmTest, ArgumentsThatDoNotFitTheSignatureAreRefusedBeforeTheCall) {
    engine::LogCapture log;
    engine::java::JavaSession java("mismatch");
    const auto recorderClass = java.findClass("gyrotest/Recorder");
    ASSERT_TRUE(recorderClass);
    // An int stands where the signature wants a String. The refusal comes before the call, so the
    // empty journal at the end shows that record never ran.
    EXPECT_FALSE(java.callStatic(*recorderClass, "record", "(Ljava/lang/String;)V", {int32_t{7}}));
    EXPECT_TRUE(log.contains("ERROR: Java: mismatch: static method gyrotest/Recorder.record(Ljava/lang/String;)V: "
                             "the arguments do not fit the signature"));
    // The session has ended; a good call on it does nothing either.
    EXPECT_FALSE(java.callStatic(*recorderClass, "record", "(Ljava/lang/String;)V", {std::string("late")}));
    // Still one: the late call returns nothing and adds no second error to the log.
    EXPECT_EQ(log.count("ERROR: Java"), 1);
    EXPECT_EQ(journal(), "");
}

TEST_F(JvmTest, CallsLeaveNothingHeldInTheVm) {
    // Every answer of the country getter is a new string and every activity read a new object;
    // the Java side watches them all. Once the operations are over nothing may hold any of them,
    // or each call would leak a reference the game's loop never gives back.
    answer("mGetLocaleCountryCode", "FR");
    answer("mIsConnected", "true");
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(), "FR");
        ASSERT_TRUE(clAndroidTools::mIsConnected());
    }
    // 200 rounds with one string and one activity each make 400. Without this check, none alive
    // could also mean that none was tracked.
    EXPECT_EQ(std::get<int32_t>(recorder("trackedCount", "()I")), 400);
    EXPECT_EQ(std::get<int32_t>(recorder("trackedAlive", "()I")), 0);
}

}  // namespace
