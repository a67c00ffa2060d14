/*
 * Gives menu screens a shadow built from the menu manager's template path, and adds or removes
 * notification observers by walking the screen's own message table.
 */
#include "src/menus/clSubMenu.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "src/core/clNotificationCenter.h"
#include "src/menus/clFadeShadow.h"
#include "src/menus/clMenuManager.h"

void clSubMenu::AttachShadow() {
    clMenuManager* manager = clMenuManager::GetInstance();
    // Without a manager the path stays empty, which skips the instantiation and ends in the same
    // logged error as a failed one.
    const std::string path = manager ? manager->SubMenuShadowPrefab : std::string();
    engine::SceneObject* shadow = path.empty() ? nullptr : sceneObject().scene().instantiate(path);
    if (!shadow) {
        engine::log("ERROR: Unable to instantiate the sub menu shadow: " + path);
        return;
    }
    shadow->transform().translate({0.0f, 0.0f, cSHADOW_DEPTH_OFFSET});
    pShadowInstance = shadow->getComponent<clFadeShadow>();
}

void clSubMenu::RemoveShadow() {
    // The reference is empty when no shadow was attached, and the call then does nothing.
    if (clFadeShadow* shadow = pShadowInstance.get()) shadow->RequestfadeOut();
}

void clSubMenu::AddObserversOfOwnNames() {
    // A class with no table registers for nothing.
    if (const engine::MessageTable* table = messages())
        table->forEachName([this](const std::string& name) { clNotificationCenter::AddObserver(this, name); });
}

void clSubMenu::RemoveObserversOfOwnNames() {
    if (const engine::MessageTable* table = messages())
        table->forEachName([this](const std::string& name) { clNotificationCenter::RemoveObserver(this, name); });
}
