#pragma once

#include <string>

// The switch between the phones' system services. Its one operation, a local notification,
// is sent on no platform in this game, and nothing asks for one.
class clToolsWrapper {
public:
    static void mAddNotification(const std::string& aTitle, const std::string& aBody, const std::string& aCancelLabel,
                                 const std::string& aFirstLabel, const std::string& aSecondLabel);
};
