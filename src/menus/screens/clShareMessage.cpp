/*
 * Joins the score with the fixed text around it and hands picture, message and subject to the
 * Android share call, then shows the screenshot notice.
 */
#include "src/menus/screens/clShareMessage.h"

#include "engine/platform/Log.h"
#include "src/core/clGameDefs.h"
#include "src/menus/screens/clScreenLinks.h"
#include "src/platform/clAndroidTools.h"
#include "src/platform/clScreenshotNotice.h"

std::string clShareMessage::mMessage(int aOverallScore) {
    return std::string(clGameDefs::cIOS_MEDIA_SHARE_TEXT_PRE) + std::to_string(aOverallScore) +
           clGameDefs::cIOS_MEDIA_SHARE_TEXT_POST;
}

void clShareMessage::mShare(const std::shared_ptr<engine::Texture>& aImage) {
    const clProfileManager* profile = mScreenProfile();
    // Without a profile manager the share still goes ahead, with a score of 0.
    const std::string message = mMessage(profile ? profile->mGetTotalScore() : 0);
    engine::log(std::string("share: ") + cSUBJECT + " / " + message);
    clAndroidTools::ShareScreenshot(aImage, message, cSUBJECT);
    clScreenshotNotice::mShowWhereThePictureWent();
}
