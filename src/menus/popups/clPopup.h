#pragma once

#include <string>

#include "engine/render/TextLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class clFadeShadow;
class clMenuPositionComponent;
class clMenuTouchComponent;
class clPopupManager;

// Base of every popup kind: a dialog laid over the screen, in front of its own shadow, closed by
// the popup manager when one of its buttons is pressed or its time runs out.
class clPopup : public engine::Behaviour {
public:
    engine::Ref<clPopupManager> managerRef;
    int popupType = 0;
    int popupID = 0;
    float zOrder = 0.0f;
    std::string resultNotificationName;
    bool autoDismiss = false;
    float autoDismissTime = 0.0f;
    float autoDismissElapsedTime = 0.0f;
    engine::Ref<clFadeShadow> shadowInstance;
    engine::Ref<clMenuPositionComponent> pivot;

    virtual void SetCaption(const std::string&) {}
    virtual void SetMessage(const std::string&) {}
    virtual void SetButtonAText(const std::string&) {}
    virtual void SetButtonBText(const std::string&) {}
    virtual void SetButtonCText(const std::string&) {}
    virtual void SetButtonDText(const std::string&) {}
    virtual void SetButtonANotification(const std::string&) {}
    virtual void SetButtonBNotification(const std::string&) {}
    virtual void SetButtonCNotification(const std::string&) {}
    virtual void SetButtonDNotification(const std::string&) {}
    virtual void SetButtonInputBlockerNotification(const std::string&) {}
    virtual void SetButtonSelfCancelNotification(const std::string&) {}

    void frameStep() override;

    void Cleanup();
    void SetZorder(float value);
    // Creates the shadow just behind the popup from the manager's shadow template.
    void AttachShadow();

protected:
    static void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text);
    // The button's release reaches the popup manager under `name`, carrying this popup's id.
    void PointButton(const engine::Ref<clMenuTouchComponent>& button, const std::string& name) const;
    // Logs the popup when a field its kind needs was not set on its template.
    void ReportIfIncomplete(bool complete) const;
};
