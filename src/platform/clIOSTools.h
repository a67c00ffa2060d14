#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

// The iOS side of the phone's system services. This game asks none of them on iOS: every
// operation answers as a device without the service would.
class clIOSTools {
public:
    enum class ImpactFeedback { Light = 0, Midium = 1, Heavy = 2 };

    static bool mGetNetworkAvailability() { return true; }
    static std::string mGetCountryCode() { return {}; }
    static std::string mGetLanguageCode() { return {}; }
    static int64_t mGetFreeMemory() { return 0; }
    static std::string mGetGameCenterID(const std::string& aID);
    static void mCallFacebook() {}
    static void mInAppRateSystem() {}
    static void mAddNotification(const std::string& aTitle, const std::string& aBody, const std::string& aCancelLabel,
                                 const std::string& aFirstLabel, const std::string& aSecondLabel);
    static void mShareMedia(const std::string& text, const std::string& theUrl);
    static void mShareMedia(const std::string& text, const std::string& theUrl,
                            const std::shared_ptr<engine::Texture>& texture);
    static void Impact(ImpactFeedback feedback);
};
