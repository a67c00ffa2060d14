#pragma once

#include <cstddef>
#include <string>

// Where there is no system share function (a desktop), tells the player where the shared
// picture went: the results screens call it right after ShareScreenshot.
class clScreenshotNotice {
public:
    static constexpr const char* cCAPTION_SAVED = "Picture saved";
    static constexpr const char* cCAPTION_FAILED = "Picture not saved";
    static constexpr const char* cMESSAGE_FAILED = "The picture could\nnot be written.";
    static constexpr const char* cBUTTON = "Ok";
    // Characters per line of the popup's message.
    static constexpr size_t cLINE_WIDTH = 24;

    // Opens an OK popup, through the menu manager's popup manager, naming the file that the
    // last ShareScreenshot wrote, or saying that it wrote none. Nothing on Android, where the
    // system's share function has taken over. The popup's id, or -1 when none was opened.
    static int mShowWhereThePictureWent();
    // The path in lines of at most aWidth characters, broken after a "/" wherever one falls
    // within a line, and inside a name only when it is longer than a line.
    static std::string mWrapPath(const std::string& aPath, size_t aWidth);
};
