/*
 * Tells the outcome of the last screenshot in an OK popup, an empty stored path meaning failure. A
 * path is first broken into short lines; only line breaks are added and no character is dropped.
 */
#include "src/platform/clScreenshotNotice.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "src/core/clGameRefs.h"
#include "src/menus/clMenuManager.h"
#include "src/menus/popups/clPopupManager.h"
#include "src/platform/clAndroidTools.h"

int clScreenshotNotice::mShowWhereThePictureWent() {
    if (engine::Application::platform() == engine::Platform::Android) return -1;
    clMenuManager* menus = clGameRefs::pMenuManager.pScript.get();
    clPopupManager* popups = menus ? menus->pPopupManager.get() : nullptr;
    if (!popups) {
        engine::log("WARNING: No popup manager to tell where the picture went");
        return -1;
    }
    const std::string& path = clAndroidTools::mGetLastScreenshotPath();
    if (path.empty())
        return popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, cCAPTION_FAILED, cMESSAGE_FAILED, cBUTTON, "");
    return popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, cCAPTION_SAVED, mWrapPath(path, cLINE_WIDTH), cBUTTON,
                                  "");
}

std::string clScreenshotNotice::mWrapPath(const std::string& aPath, size_t aWidth) {
    // With no width the loop below could stop advancing and never end.
    if (aWidth == 0) return aPath;
    std::string wrapped;
    size_t start = 0;
    // Each pass ends before the path's last character is consumed, so start stays below the size
    // and the unsigned subtraction cannot wrap.
    while (aPath.size() - start > aWidth) {
        // The last "/" that still fits on this line ends it; a name longer than a line is cut.
        const size_t slash = aPath.rfind('/', start + aWidth - 1);
        // With a width of 8, "/home/user/a.png" becomes "/home/", "user/" and "a.png".
        const size_t end = slash != std::string::npos && slash > start ? slash + 1 : start + aWidth;
        wrapped += aPath.substr(start, end - start);
        wrapped += '\n';
        start = end;
    }
    return wrapped + aPath.substr(start);
}
