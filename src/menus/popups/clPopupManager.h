/*
 * Declares the popup manager together with the names, type indices and result codes that it shares
 * with popups and requesters. A requester keeps the int id a request returns, to look up or
 * dismiss the popup later, and reads the outcome from its own notification under HASH_RESULT. The
 * private helpers split each request into a common start and end.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class clNotification;
class clPopup;

// Opens popups on request, stacks them in depth (newest in front, each over its own shadow),
// and turns their button presses into the requester's result notification.
class clPopupManager : public engine::Behaviour {
public:
    static constexpr const char* cPREFAB_POPUP_PATH = "Menus/Popups/";
    // Depth that the first popup is placed in front of. Lower values are nearer the front, so with
    // nothing open a new popup gets -6.
    static constexpr float POPUP_DEFAULT_START_Z_ORDER = -5.0f;
    static constexpr const char* HASH_RESULT = "result";
    // These names must match the strings in the messages() table, or a press finds no handler.
    static constexpr const char* NTF_BTN_A = "NTF_POPUP_BTN_PRESSED_A";
    static constexpr const char* NTF_BTN_B = "NTF_POPUP_BTN_PRESSED_B";
    static constexpr const char* NTF_BTN_C = "NTF_POPUP_BTN_PRESSED_C";
    static constexpr const char* NTF_BTN_D = "NTF_POPUP_BTN_PRESSED_D";
    static constexpr const char* NTF_BTN_CANCEL = "NTF_POPUP_BTN_PRESSED_SELF_CANCEL";

    // A typeID is used directly as a position in pPopupDefinitions, so that list has to hold its
    // templates in the order of these values.
    static constexpr int POPUP_ID_OK_A = 0;
    static constexpr int POPUP_ID_YES_NO_A = 1;
    static constexpr int POPUP_ID_YES_NO_CANCEL_A = 2;
    static constexpr int POPUP_ID_NO_BUTTONS = 3;
    static constexpr int POPUP_ID_OK_PITCH = 4;
    static constexpr int POPUP_ID_NO_BUTTONS_SPINNER = 5;
    static constexpr int POPUP_ID_NEWSFEED = 6;

    // Posted as the HASH_RESULT value; requesters compare against these codes.
    static constexpr int RESULT_BTN_A = 0;
    static constexpr int RESULT_BTN_B = 1;
    static constexpr int RESULT_BTN_C = 2;
    static constexpr int RESULT_BTN_D = 3;
    static constexpr int RESULT_BTN_SELF_CANCEL = 333;

    // Template name under "Menus/Popups/" for each type index.
    std::vector<std::string> pPopupDefinitions;
    // Resource path of the shadow template.
    std::string pShadowPrefab;

    const engine::MessageTable* messages() const override;

    void Initialize();
    int RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                       const std::string& btnText, const std::string& resultNotification);
    int RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                          const std::string& btnAText, const std::string& btnBText,
                          const std::string& resultNotification);
    int RequestPopupYesNoCancel(int typeID, const std::string& caption, const std::string& message,
                                const std::string& btnAText, const std::string& btnBText,
                                const std::string& btnCText, const std::string& resultNotification);
    int RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                              const std::string& resultNotification, bool autoDismiss,
                              float autoDismissAfterElapsedTime);
    // True only when the popup was found and removed; the requester gets no result notification.
    bool RequestDismissPopUp(int theID);
    // Null when no listed popup has the id. The manager may remove the popup later, so keep the id
    // rather than the pointer.
    clPopup* GetPopupInstanceByID(int id);

    void NTF_POPUP_BTN_PRESSED_A(clNotification& notification);
    void NTF_POPUP_BTN_PRESSED_B(clNotification& notification);
    void NTF_POPUP_BTN_PRESSED_C(clNotification& notification);
    void NTF_POPUP_BTN_PRESSED_D(clNotification& notification);
    void NTF_POPUP_BTN_PRESSED_SELF_CANCEL(clNotification& notification);

private:
    float GetNewPopupZOrder();
    // Sets popup only on success, to a popup that has its parent and depth but is not yet on
    // popupList.
    bool InstantiatePopupPrefab(int typeID, clPopup*& popup);
    bool RemovePopupInstance(clPopup& instance);

    // Steps 1 to 3 of every request; null when the popup could not be made.
    clPopup* BeginRequest(int typeID, const std::string& resultNotification, bool autoDismiss,
                          float autoDismissTime);
    // Attaches the shadow, adds the popup to popupList and returns its id.
    int FinishRequest(clPopup& popup);
    void ButtonPressed(clNotification& notification, int resultCode, const char* buttonName);
    void ForgetDestroyedPopups();

    // Oldest first. A reference turns null when its popup is destroyed elsewhere, so call
    // ForgetDestroyedPopups before reading through the entries.
    std::vector<engine::Ref<clPopup>> popupList;
    // Last id handed out; it is raised before use, so ids begin at 1.
    int popupGUID_Generator = 0;
};
