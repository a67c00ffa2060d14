/*
 * Carries simple questions and calls to static methods of the plug-in class, and builds Android's
 * share request out of the system's own Java classes. The plug-in calls go through callPlugin,
 * whose optional answer becomes a plain value in valueOr or textOf, so a failed call looks like
 * false or an empty text. Sharing runs in a fixed order: encode the picture, write the file,
 * remember its path, and only on a device hand that path to mSendShareIntent. The clock and the
 * last path are kept for the whole process.
 */
#include "src/platform/clAndroidTools.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JavaSession.h"
#include "engine/render/Texture.h"

namespace {

using engine::java::JavaSession;
using engine::java::JavaValue;

// JNI signatures: argument types in parentheses, then the result type, with V for none. They must
// match the Java declaration exactly, or the method is not found.
constexpr const char* cSTRING_GETTER = "()Ljava/lang/String;";
constexpr const char* cWITH_ACTIVITY_VOID = "(Landroid/app/Activity;)V";
constexpr const char* cINTENT_CLASS = "android/content/Intent";
constexpr const char* cINTENT_STRING_SETTER = "(Ljava/lang/String;)Landroid/content/Intent;";
constexpr const char* cPUT_PARCELABLE_EXTRA = "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;";
constexpr const char* cPUT_STRING_EXTRA = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";
constexpr const char* cSTRING_FIELD = "Ljava/lang/String;";
// The file is PNG; the share request names it so, as the game always has.
constexpr const char* cSHARE_MIME_TYPE = "image/jpeg";

std::string gLastScreenshotPath;
// While this is empty, ShareScreenshot takes the time from engine::localNow.
std::function<engine::LocalDateTime()> gClock;

// One static method of the plug-in, with the current activity as its one argument or with none.
std::optional<JavaValue> callPlugin(const char* aOperation, const char* aMethod, const char* aSignature,
                                    bool aWithActivity) {
    // An empty result means that the class or the activity could not be had, or that the call
    // itself gave nothing. aSignature must agree with aWithActivity, since the flag alone decides
    // whether an argument is passed.
    JavaSession java(aOperation);
    const auto plugin = java.findClass(clAndroidTools::cPLUGIN_CLASS);
    if (!plugin) return std::nullopt;
    if (!aWithActivity) return java.callStatic(*plugin, aMethod, aSignature);
    const auto activity = java.currentActivity();
    if (!activity) return std::nullopt;
    return java.callStatic(*plugin, aMethod, aSignature, {*activity});
}

template <class T>
T valueOr(const std::optional<JavaValue>& aValue, T aFallback) {
    // The fallback also covers a value of another type than T: get_if then gives null instead of
    // throwing. T has to be one of the types JavaValue can hold, or this does not compile.
    if (aValue)
        if (const T* v = std::get_if<T>(&*aValue)) return *v;
    return aFallback;
}

// Java's null answers as an empty text.
std::string textOf(const std::optional<JavaValue>& aValue) { return valueOr<std::string>(aValue, {}); }

bool putExtra(JavaSession& java, const engine::java::JavaClass& aIntentClass, const engine::java::JavaObject& aIntent,
              const char* aKeyField, const char* aSignature, const JavaValue& aValue) {
    // The key's text is read from Intent's own constant, such as EXTRA_TEXT, so aKeyField is the
    // name of a field and not the key itself. Java overloads putExtra, and aSignature picks the
    // variant that fits aValue.
    const auto key = java.staticField(aIntentClass, aKeyField, cSTRING_FIELD);
    return key && java.call(aIntent, "putExtra", aSignature, {*key, aValue});
}

std::optional<std::vector<uint8_t>> encodePicture(const std::shared_ptr<engine::Texture>& aTexture) {
    if (!aTexture) {
        engine::log("ERROR: ShareScreenshot: there is no picture to share");
        return std::nullopt;
    }
    // Has to come before pixels() is read for encoding below.
    aTexture->ensurePixels();
    std::vector<uint8_t> png;
    // The size is tested first, so the encoder never sees a picture without area.
    if (aTexture->width() <= 0 || aTexture->height() <= 0 ||
        !engine::encodePng(aTexture->pixels(), aTexture->width(), aTexture->height(), png)) {
        engine::log("ERROR: ShareScreenshot: the picture " + aTexture->name() + " could not be encoded as PNG");
        return std::nullopt;
    }
    return png;
}

}  // namespace

bool clAndroidTools::mOnAndroid() { return engine::Application::platform() == engine::Platform::Android; }

int clAndroidTools::mGetSDKLevel() {
    JavaSession java("mGetSDKLevel");
    // The dollar sign is how JNI names a nested class, here VERSION inside Build; "I" below is the
    // signature of an int field.
    const auto version = java.findClass("android/os/Build$VERSION");
    if (!version) return 0;
    return valueOr<int32_t>(java.staticField(*version, "SDK_INT", "I"), 0);
}

bool clAndroidTools::mIsConnected() {
    if (!mOnAndroid()) return false;
    // A false answer can mean no network or a plug-in call that failed; the caller cannot tell
    // them apart.
    return valueOr<bool>(callPlugin("mIsConnected", "mIsConnected", "(Landroid/app/Activity;)Z", true), false);
}

std::string clAndroidTools::mGetAndroidLocaleLanguageCode() {
    if (!mOnAndroid()) return cNOT_ON_ANDROID_LOCALE;
    return textOf(callPlugin("mGetAndroidLocaleLanguageCode", "mGetLocaleLanguageCode", cSTRING_GETTER, false));
}

std::string clAndroidTools::mGetAndroidLocaleCountryCode() {
    if (!mOnAndroid()) return cNOT_ON_ANDROID_LOCALE;
    return textOf(callPlugin("mGetAndroidLocaleCountryCode", "mGetLocaleCountryCode", cSTRING_GETTER, false));
}

std::string clAndroidTools::mGetGoogleLeaderboardID() {
    if (!mOnAndroid()) return {};
    return textOf(callPlugin("mGetGoogleLeaderboardID", "mGetGoogleLeaderboardID", cSTRING_GETTER, false));
}

void clAndroidTools::mCallFacebook() {
    if (mOnAndroid()) callPlugin("mCallFacebook", "mCallFacebookQuillmoth", cWITH_ACTIVITY_VOID, true);
}

void clAndroidTools::mCallVandorelInterstitiel() {
    if (mOnAndroid()) callPlugin("mCallVandorelInterstitiel", "mCreateVandorelInterstitiel", cWITH_ACTIVITY_VOID, true);
}

std::string clAndroidTools::mGetScreenshotFileName(const engine::LocalDateTime& aTime) {
    char name[64];
    // 5 March 2024, 07:08:09 gives "2024-03-05-070809.png", 21 characters. The zero padding keeps
    // names in time order when sorted as text; two pictures within one second get the same name.
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d%02d%02d.png", aTime.year, aTime.month, aTime.day, aTime.hour,
                  aTime.minute, aTime.second);
    return name;
}

void clAndroidTools::mSetClock(std::function<engine::LocalDateTime()> aClock) { gClock = std::move(aClock); }

const std::string& clAndroidTools::mGetLastScreenshotPath() { return gLastScreenshotPath; }

void clAndroidTools::ShareScreenshot(const std::shared_ptr<engine::Texture>& screenTexture,
                                     const std::string& messageTxt, const std::string& subjectTxt) {
    // Cleared before anything can fail, so an early return below does not leave the path of an
    // earlier picture.
    gLastScreenshotPath.clear();
    const std::optional<std::vector<uint8_t>> png = encodePicture(screenTexture);
    if (!png) return;
    const engine::LocalDateTime now = gClock ? gClock() : engine::localNow();
    const std::string path = engine::Application::persistentDataPath() + "/" + mGetScreenshotFileName(now);
    std::string error;
    if (!engine::files::writeAtomic(path, *png, &error)) {
        engine::log("ERROR: ShareScreenshot: the picture could not be written: " + error);
        return;
    }
    // Set only after the write succeeded, but ahead of the platform test, so runs in the editor or
    // off Android report their file too.
    gLastScreenshotPath = path;
    engine::log("Screenshot written to " + path);
    if (engine::Application::isEditor() || !mOnAndroid()) return;
    mSendShareIntent(path, messageTxt, subjectTxt);
}

void clAndroidTools::mSendShareIntent(const std::string& aPath, const std::string& aMessage,
                                      const std::string& aSubject) {
    // Each step needs the result of the one before, and the first failure returns. The activity is
    // started last, so an intent that is missing its action, extras or type is never sent.
    JavaSession java("ShareScreenshot");
    const auto intentClass = java.findClass(cINTENT_CLASS);
    if (!intentClass) return;
    const auto intent = java.create(*intentClass, "()V");
    if (!intent) return;
    const auto action = java.staticField(*intentClass, "ACTION_SEND", cSTRING_FIELD);
    if (!action || !java.call(*intent, "setAction", cINTENT_STRING_SETTER, {*action})) return;
    const auto uriClass = java.findClass("android/net/Uri");
    if (!uriClass) return;
    const auto uri = java.callStatic(*uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;", {"file://" + aPath});
    if (!uri) return;
    if (!putExtra(java, *intentClass, *intent, "EXTRA_STREAM", cPUT_PARCELABLE_EXTRA, *uri) ||
        !putExtra(java, *intentClass, *intent, "EXTRA_TEXT", cPUT_STRING_EXTRA, aMessage) ||
        !putExtra(java, *intentClass, *intent, "EXTRA_SUBJECT", cPUT_STRING_EXTRA, aSubject))
        return;
    if (!java.call(*intent, "setType", cINTENT_STRING_SETTER, {std::string(cSHARE_MIME_TYPE)})) return;
    const auto activity = java.currentActivity();
    if (!activity) return;
    java.call(*activity, "startActivity", "(Landroid/content/Intent;)V", {*intent});
}
