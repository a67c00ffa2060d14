#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"

namespace engine {
class Texture;
}

// What only the phone's system can tell or do: the locale, the network, the system's API
// level, and sharing a picture with a text. Most calls go to the game's Android plug-in class
// beside the game; sharing and the API level use Android's own classes. All static; off
// Android the operations answer without crossing into Java. A failure in the Java runtime is
// logged and ends the operation; the game goes on.
class clAndroidTools {
public:
    static constexpr const char* cPLUGIN_CLASS = "com/ferrowind/kestrelkit/AndroidTools";
    static constexpr const char* cNOT_ON_ANDROID_LOCALE = "Not on Android Platform when requesting locale";

    // Android's API level (android.os.Build.VERSION.SDK_INT); 0 when it cannot be read.
    static int mGetSDKLevel();
    static bool mIsConnected();
    static std::string mGetAndroidLocaleLanguageCode();
    // Two upper-case letters, as the plug-in gives it.
    static std::string mGetAndroidLocaleCountryCode();
    static std::string mGetGoogleLeaderboardID();
    static void mCallFacebook();
    static void mCallVandorelInterstitiel();

    // Writes the picture as PNG into the data directory, named after the local date and time
    // (a file of the same name is replaced), then on Android hands it with the two texts to the
    // system's share function.
    static void ShareScreenshot(const std::shared_ptr<engine::Texture>& screenTexture, const std::string& messageTxt,
                                const std::string& subjectTxt);
    // Where the last ShareScreenshot wrote its picture (a full path); empty when it wrote none.
    static const std::string& mGetLastScreenshotPath();
    // "yyyy-MM-dd-HHmmss.png" of that moment.
    static std::string mGetScreenshotFileName(const engine::LocalDateTime& aTime);
    // The local time the pictures' names are taken from; an empty function gives the clock back.
    static void mSetClock(std::function<engine::LocalDateTime()> aClock);

private:
    static bool mOnAndroid();
    static void mSendShareIntent(const std::string& aPath, const std::string& aMessage, const std::string& aSubject);
};
