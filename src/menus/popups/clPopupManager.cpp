/*
 * Creates popups from templates, tracks them in popupList and closes them again. Each request runs
 * BeginRequest, then the text and button setters, then FinishRequest, which lists the popup and
 * returns its id. A press comes back as a notification carrying that id as text; ButtonPressed
 * finds the popup, posts the requester's notification with a result code and then removes the
 * popup. RequestDismissPopUp removes a popup without posting a result. Initialize registers the
 * button observers, so it belongs before the first request.
 */
#include "src/menus/popups/clPopupManager.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Scene.h"
#include "src/core/clNotificationCenter.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/popups/clPopup.h"

// The strings must equal the NTF_BTN_ constants, since Initialize observes under those and the
// handlers are listed here under these literals.
const engine::MessageTable* clPopupManager::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_POPUP_BTN_PRESSED_A", &clPopupManager::NTF_POPUP_BTN_PRESSED_A),
        engine::handler("NTF_POPUP_BTN_PRESSED_B", &clPopupManager::NTF_POPUP_BTN_PRESSED_B),
        engine::handler("NTF_POPUP_BTN_PRESSED_C", &clPopupManager::NTF_POPUP_BTN_PRESSED_C),
        engine::handler("NTF_POPUP_BTN_PRESSED_D", &clPopupManager::NTF_POPUP_BTN_PRESSED_D),
        engine::handler("NTF_POPUP_BTN_PRESSED_SELF_CANCEL", &clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL),
    };
    return &table;
}

// Ids restart, so the first request afterwards gets 1 and 0 is never handed out. Clearing the list
// only drops the references: it runs neither Cleanup nor destroy on popups that are still open.
void clPopupManager::Initialize() {
    popupGUID_Generator = 0;
    popupList.clear();
    for (const char* name : {NTF_BTN_CANCEL, NTF_BTN_A, NTF_BTN_B, NTF_BTN_C, NTF_BTN_D})
        clNotificationCenter::AddObserver(this, name);
}

// Returns the popup's id, or -1 when it could not be made. The button gets the manager's own
// NTF_BTN_A rather than resultNotification; the requester's name is posted later by ButtonPressed,
// with RESULT_BTN_A.
int clPopupManager::RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                                   const std::string& btnText, const std::string& resultNotification) {
    clPopup* popup = BeginRequest(typeID, resultNotification, false, 0.0f);
    if (!popup) return -1;
    popup->SetCaption(caption);
    popup->SetMessage(message);
    popup->SetButtonAText(btnText);
    popup->SetButtonANotification(NTF_BTN_A);
    return FinishRequest(*popup);
}

// The requester's one notification serves both buttons; the value under HASH_RESULT tells them
// apart, 0 for A and 1 for B.
int clPopupManager::RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                                      const std::string& btnAText, const std::string& btnBText,
                                      const std::string& resultNotification) {
    clPopup* popup = BeginRequest(typeID, resultNotification, false, 0.0f);
    if (!popup) return -1;
    popup->SetCaption(caption);
    popup->SetMessage(message);
    popup->SetButtonAText(btnAText);
    popup->SetButtonANotification(NTF_BTN_A);
    popup->SetButtonBText(btnBText);
    popup->SetButtonBNotification(NTF_BTN_B);
    return FinishRequest(*popup);
}

// As with two buttons, but C reports 2 under HASH_RESULT.
int clPopupManager::RequestPopupYesNoCancel(int typeID, const std::string& caption, const std::string& message,
                                            const std::string& btnAText, const std::string& btnBText,
                                            const std::string& btnCText, const std::string& resultNotification) {
    clPopup* popup = BeginRequest(typeID, resultNotification, false, 0.0f);
    if (!popup) return -1;
    popup->SetCaption(caption);
    popup->SetMessage(message);
    popup->SetButtonAText(btnAText);
    popup->SetButtonANotification(NTF_BTN_A);
    popup->SetButtonBText(btnBText);
    popup->SetButtonBNotification(NTF_BTN_B);
    popup->SetButtonCText(btnCText);
    popup->SetButtonCNotification(NTF_BTN_C);
    return FinishRequest(*popup);
}

// The one request that passes on a timeout. The manager stores the two values and zeroes the
// elapsed time, but does no counting itself. No button notification is set here.
int clPopupManager::RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                                          const std::string& resultNotification, bool autoDismiss,
                                          float autoDismissAfterElapsedTime) {
    clPopup* popup = BeginRequest(typeID, resultNotification, autoDismiss, autoDismissAfterElapsedTime);
    if (!popup) return -1;
    popup->SetCaption(caption);
    popup->SetMessage(message);
    return FinishRequest(*popup);
}

clPopup* clPopupManager::BeginRequest(int typeID, const std::string& resultNotification, bool autoDismiss,
                                      float autoDismissTime) {
    // Taken first, so that a failed request uses up an id too.
    ++popupGUID_Generator;
    clPopup* popup = nullptr;
    // With the generator at 3, a failed request moves it to 4 and returns null; the next popup
    // then gets id 5.
    if (!InstantiatePopupPrefab(typeID, popup)) return nullptr;
    popup->managerRef = this;
    popup->popupType = typeID;
    popup->resultNotificationName = resultNotification;
    popup->autoDismiss = autoDismiss;
    popup->autoDismissTime = autoDismissTime;
    popup->autoDismissElapsedTime = 0.0f;
    popup->popupID = popupGUID_Generator;
    return popup;
}

// Must follow each successful BeginRequest. Until the popup is on the list, GetPopupInstanceByID
// cannot find it and its depth does not count for the next popup.
int clPopupManager::FinishRequest(clPopup& popup) {
    engine::Trace::write("popup", popup.sceneObject().name());
    popup.AttachShadow();
    popupList.emplace_back(&popup);
    return popup.popupID;
}

bool clPopupManager::InstantiatePopupPrefab(int typeID, clPopup*& popup) {
    engine::SceneObject* instance = nullptr;
    // With 7 definitions, indices 0 to 6 pass. An index of -1 or 7 leaves instance null and so
    // ends in the same error path as a template that gives no object.
    if (typeID >= 0 && typeID < static_cast<int>(pPopupDefinitions.size()))
        instance = sceneObject().scene().instantiate(cPREFAB_POPUP_PATH + pPopupDefinitions[typeID]);
    if (!instance) {
        engine::log("ERROR: Unable to instantiate requested popup of type index: " + std::to_string(typeID));
        return false;
    }
    instance->setParent(&sceneObject(), true);
    popup = instance->getComponent<clPopup>();
    if (!popup) {
        engine::log("ERROR: Unable to get popup component out of prefab instance: " + instance->name());
        return false;
    }
    // The pivot snapped into place on creation and takes this depth in its next frame step.
    popup->SetZorder(GetNewPopupZOrder() - 1.0f);
    return true;
}

// The last listed popup below -5 decides, not the minimum. That works because new popups are
// appended, each one step lower: an empty list gives -5 and the new popup -6, while depths -6 and
// -8 give -8 and the new popup -9.
float clPopupManager::GetNewPopupZOrder() {
    ForgetDestroyedPopups();
    float z = POPUP_DEFAULT_START_Z_ORDER;
    for (const auto& popup : popupList)
        if (popup->zOrder < POPUP_DEFAULT_START_Z_ORDER) z = popup->zOrder;
    return z;
}

// Returns null for an unknown id. Entries of destroyed popups go first, because the loop reads
// through each reference.
clPopup* clPopupManager::GetPopupInstanceByID(int id) {
    ForgetDestroyedPopups();
    for (const auto& popup : popupList)
        if (popup->popupID == id) return popup.get();
    return nullptr;
}

// An id that is already closed, or the -1 of a failed request, only logs a warning and returns
// false.
bool clPopupManager::RequestDismissPopUp(int theID) {
    clPopup* popup = GetPopupInstanceByID(theID);
    if (!popup) {
        engine::log("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(theID));
        return false;
    }
    return RemovePopupInstance(*popup);
}

bool clPopupManager::RemovePopupInstance(clPopup& instance) {
    const auto it = std::find(popupList.begin(), popupList.end(), engine::Ref<clPopup>(&instance));
    if (it == popupList.end()) {
        engine::log("WARNING: popup was not found in popup list! Instance not destroyed...");
        return false;
    }
    // Off the list first, so that a lookup made during Cleanup no longer finds it. The instance
    // parameter refers to the popup and not to the list entry, so it is still usable after the
    // erase.
    popupList.erase(it);
    instance.Cleanup();
    engine::SceneObject& object = instance.sceneObject();
    object.setParent(nullptr, true);
    object.scene().destroy(object);
    return true;
}

// Keeps the order of the remaining entries, on which GetNewPopupZOrder relies.
void clPopupManager::ForgetDestroyedPopups() {
    std::erase_if(popupList, [](const engine::Ref<clPopup>& popup) { return !popup; });
}

void clPopupManager::NTF_POPUP_BTN_PRESSED_A(clNotification& notification) {
    ButtonPressed(notification, RESULT_BTN_A, "A");
}

void clPopupManager::NTF_POPUP_BTN_PRESSED_B(clNotification& notification) {
    ButtonPressed(notification, RESULT_BTN_B, "B");
}

void clPopupManager::NTF_POPUP_BTN_PRESSED_C(clNotification& notification) {
    ButtonPressed(notification, RESULT_BTN_C, "C");
}

void clPopupManager::NTF_POPUP_BTN_PRESSED_D(clNotification& notification) {
    ButtonPressed(notification, RESULT_BTN_D, "D");
}

void clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL(clNotification& notification) {
    ButtonPressed(notification, RESULT_BTN_SELF_CANCEL, "SELF CANCEL");
}

void clPopupManager::ButtonPressed(clNotification& notification, int resultCode, const char* buttonName) {
    const std::string idText = notification.mGetString(clMenuTouchComponent::HASHTABLE_STR);
    int id = 0;
    // Text without a leading number, or one too large for int, leaves id at 0. No popup has that
    // id, so the press ends in the warning below.
    std::from_chars(idText.data(), idText.data() + idText.size(), id);
    clPopup* popup = GetPopupInstanceByID(id);
    if (!popup) {
        engine::log(std::string("WARNING: Notification for btn ") + buttonName +
                    " press on popup that was not found. id = " + std::to_string(id));
        return;
    }
    // Held by reference: a result handler may open other popups, which grows the list.
    engine::Ref<clPopup> pressed = popup;
    // The result goes out while the popup is still listed, so a handler can look it up. An empty
    // name skips the post, but the popup still closes.
    if (!popup->resultNotificationName.empty())
        clNotificationCenter::PostNotification(this, popup->resultNotificationName,
                                               clNotification::mMakeData({{HASH_RESULT, resultCode}}));
    // Asked again after the post, because a handler may have got rid of the popup meanwhile.
    if (clPopup* stillOpen = pressed.get()) RemovePopupInstance(*stillOpen);
}
