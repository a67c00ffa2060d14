#include "src/menus/screens/clShareMessage.h"

#include "engine/platform/Log.h"
#include "src/core/clGameDefs.h"
#include "src/menus/screens/clScreenLinks.h"

std::string clShareMessage::mMessage(int aOverallScore) {
    return std::string(clGameDefs::cIOS_MEDIA_SHARE_TEXT_PRE) + std::to_string(aOverallScore) +
           clGameDefs::cIOS_MEDIA_SHARE_TEXT_POST;
}

void clShareMessage::mShare(const std::shared_ptr<engine::Texture>& aImage) {
    const clProfileManager* profile = mScreenProfile();
    const std::string message = mMessage(profile ? profile->mGetTotalScore() : 0);
    // The Android bridge's ShareScreenshot(aImage, message, cSUBJECT) takes this over once that
    // bridge is built in.
    engine::log(std::string("share: no share bridge in this build; ") + (aImage ? "a picture, " : "no picture, ") +
                cSUBJECT + " / " + message);
}
