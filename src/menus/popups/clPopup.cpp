/*
 * Shared workings of the popups: the dismissal timer, the depth, the shadow and the wiring of
 * buttons. A popup whose time runs out only asks its manager to dismiss it by id. SetZorder has to
 * come before AttachShadow, which reads the depth once.
 */
#include "src/menus/popups/clPopup.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/menus/clFadeShadow.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/popups/clPopupManager.h"

void clPopup::frameStep() {
    if (!autoDismiss) return;
    autoDismissElapsedTime += engine::Time::frameTime();
    if (autoDismissElapsedTime < autoDismissTime) return;
    // Cleared before the request so that it is made only once.
    autoDismiss = false;
    if (clPopupManager* manager = managerRef.get()) manager->RequestDismissPopUp(popupID);
}

void clPopup::Cleanup() {
    // From here on a timer that runs out has no manager to ask.
    managerRef = nullptr;
    if (clFadeShadow* shadow = shadowInstance.get()) shadow->RequestfadeOut();
}

void clPopup::SetZorder(float value) {
    zOrder = value;
    if (clMenuPositionComponent* p = pivot.get()) {
        // Both positions get the depth, so moving between hidden and shown does not change it.
        p->showingPosition.z = value;
        p->hiddenPosition.z = value;
    }
}

void clPopup::AttachShadow() {
    const clPopupManager* manager = managerRef.get();
    const std::string path = manager ? manager->pShadowPrefab : std::string();
    engine::SceneObject* shadow = path.empty() ? nullptr : sceneObject().scene().instantiate(path);
    if (!shadow) {
        engine::log("ERROR: Unable to instantiate the popup shadow: " + path);
        return;
    }
    // One unit behind the popup: a depth of -20 moves the shadow by -19.
    shadow->transform().translate({0.0f, 0.0f, zOrder + 1.0f});
    shadowInstance = shadow->getComponent<clFadeShadow>();
}

void clPopup::SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.get()) l->setText(text);
}

void clPopup::PointButton(const engine::Ref<clMenuTouchComponent>& button, const std::string& name) const {
    clMenuTouchComponent* b = button.get();
    if (!b) return;
    b->touchUpNotification = name;
    // The id travels as text, so popup 7 sends "7".
    b->touchNotificationHash = std::to_string(popupID);
}

void clPopup::ReportIfIncomplete(bool complete) const {
    if (!complete) engine::log("ERROR: Null components found on popup: " + sceneObject().name());
}
