#include "engine/render/Texture.h"
#include "tests/jvm/JvmFixture.h"

namespace {

// The plug-in class is not in the application at all.
class WithoutPlugin : public jvmtest::JvmTest {
protected:
    WithoutPlugin() : JvmTest(jvmtest::Plugin::Missing) {}
};

TEST_F(WithoutPlugin, EveryPluginCallIsLoggedAndAnswersAsIfNothingWasThere) {
    engine::LogCapture log;
    EXPECT_FALSE(clAndroidTools::mIsConnected());
    EXPECT_EQ(clAndroidTools::mGetGoogleLeaderboardID(), "");
    clAndroidTools::mCallVandorelInterstitiel();
    // One line for each of the three calls above, counted before mInitiate, whose own plug-in
    // calls would add more.
    EXPECT_EQ(log.count("class com/ferrowind/kestrelkit/AndroidTools not found: java.lang.NoClassDefFoundError: "
                        "com/ferrowind/kestrelkit/AndroidTools"),
              3);
    EXPECT_TRUE(log.contains("ERROR: Java: mIsConnected: class com/ferrowind/kestrelkit/AndroidTools not found"));
    EXPECT_EQ(activityReads, 0) << "the class is looked up first";

    clGameData::mInitiate();
    EXPECT_TRUE(log.contains("Country:  Europe: False Language: "));
}

TEST_F(WithoutPlugin, SharingNeedsOnlyTheSystemsClasses) {
    clAndroidTools::ShareScreenshot(engine::Texture::fromPixels("p", 1, 1, {0xFFFFFFFFu}), "m", "s");
    // std::get throws when the recorder gives back no int, so a failed call cannot pass for a
    // count.
    EXPECT_EQ(std::get<int32_t>(recorder("startedCount", "()I")), 1);
}

// A plug-in older than the game: one method missing, one with another signature.
class WithIncompletePlugin : public jvmtest::JvmTest {
protected:
    WithIncompletePlugin() : JvmTest(jvmtest::Plugin::Incomplete) {}
};

TEST_F(WithIncompletePlugin, AMissingMethodIsLoggedAndTheOthersStillAnswer) {
    answer("mGetLocaleLanguageCode", "pt");
    engine::LogCapture log;
    clGameData::mInitiate();
    EXPECT_TRUE(log.contains("ERROR: Java: mGetAndroidLocaleCountryCode: static method com/ferrowind/kestrelkit/"
                             "AndroidTools.mGetLocaleCountryCode()Ljava/lang/String; not found: "
                             "java.lang.NoSuchMethodError"));
    EXPECT_EQ(clGameData::pLocalization.pLanguage, "pt");
    EXPECT_TRUE(log.contains("Country:  Europe: False Language: pt"));

    EXPECT_FALSE(clAndroidTools::mIsConnected());
    // JNI looks a method up by name and signature together, so a matching name alone is not
    // enough.
    EXPECT_TRUE(log.contains("mIsConnected(Landroid/app/Activity;)Z not found: java.lang.NoSuchMethodError"));
    // A failed lookup runs no Java code and so leaves no entry.
    EXPECT_EQ(journal(), "mGetLocaleLanguageCode()");
}

}  // namespace
