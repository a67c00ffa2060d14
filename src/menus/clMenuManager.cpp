/*
 * Drives the change of menu screens from request to finished transition. A request waits in
 * requestedMenuIndexBuffer or requestedClearMenus until StepIdle sees it. With a screen showing,
 * the states run IDLE, TRANSITION_OUT, TRANSITION_IN and back to IDLE, while a first screen skips
 * TRANSITION_OUT; a clear ends in OFFLINE instead. onCreate must run before frameStep because it
 * creates the shredder, and requests wait until Initialize has been called and stepped.
 */
#include "src/menus/clMenuManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clNotificationCenter.h"
#include "src/core/clObjectShredder.h"
#include "src/menus/clSubMenu.h"
#include "src/menus/popups/clPopupManager.h"

// Constructor and destructor are defined here because the header only forward declares
// clObjectShredder, and unique_ptr needs the complete type to delete it.
clMenuManager::clMenuManager() = default;

clMenuManager::~clMenuManager() = default;

const engine::MessageTable* clMenuManager::messages() const {
    static const engine::MessageTable table{
        engine::handler("NTF_GO_MAIN_MENU", &clMenuManager::NTF_GO_MAIN_MENU),
        engine::handler("NTF_GO_PREVIOUS", &clMenuManager::NTF_GO_PREVIOUS),
        engine::handler("NTF_RATE_RESULT", &clMenuManager::NTF_RATE_RESULT),
        engine::handler("NTF_NEWSFEED_RESULT", &clMenuManager::NTF_NEWSFEED_RESULT),
    };
    return &table;
}

void clMenuManager::onCreate() {
    for (const char* name :
         {"NTF_GO_PREVIOUS", "NTF_GO_MAIN_MENU", "NTF_CLEAR_ALL_MENUS", "NTF_RATE_RESULT", "NTF_NEWSFEED_RESULT"})
        clNotificationCenter::AddObserver(this, name);
    objectShredder = std::make_unique<clObjectShredder>();
    instance = this;
}

// Initialize has to be called after this, since the assignment would overwrite its INITIALIZE
// state.
void clMenuManager::beforeFirstStep() { pCurrentState = NOT_INITIALIZED; }

void clMenuManager::Initialize() {
    if (!pPopupManager) engine::log("ERROR: PopupManager not assigned!");
    for (const std::string& name : pSubMenus)
        if (name.empty())
            engine::log("ERROR: Sub menu not assigned. Check the submenus array on the MenuManager prefab.");
    pCurrentState = INITIALIZE;
}

// The newest request wins: it replaces an index still waiting and withdraws a pending clear.
// Leaving OFFLINE for IDLE is what gets the index looked at, since frameStep handles no requests
// while offline.
void clMenuManager::RequestMenuIndex(int menuIdx) {
    if (pCurrentState == OFFLINE) pCurrentState = IDLE;
    requestedClearMenus = false;
    requestedDisableMenuCamera = false;
    requestedMenuIndexBuffer = menuIdx;
}

void clMenuManager::NTF_RATE_RESULT(clNotification&) {}

void clMenuManager::NTF_NEWSFEED_RESULT(clNotification& notification) {
    // Nothing follows from the newsfeed's answer; it is read so that the protocol stays whole.
    (void)notification.mGetInt(clPopupManager::HASH_RESULT);
}

void clMenuManager::frameStep() {
    bool stepShredder = true;
    switch (pCurrentState) {
        case INITIALIZE:
            StepInitialize();
            break;
        case IDLE:
            stepShredder = StepIdle();
            break;
        case TRANSITION_OUT:
            stepShredder = StepTransitionOut();
            break;
        case TRANSITION_IN:
            StepTransitionIn();
            break;
        default:
            break;
    }
    if (stepShredder) objectShredder->Process();
}

void clMenuManager::StepInitialize() {
    if (clPopupManager* popups = pPopupManager.get()) popups->Initialize();
    requestedClearMenus = false;
    requestedDisableMenuCamera = false;
    activeSubMenuIndex = SUB_IDX_NONE;
    previousSubMenuIndex = SUB_IDX_NONE;
    cameraDisableRequestElapsedTime = 0.0f;
    idleTasks.ResetSystem();
    // Comes after the resets above, and is picked up by StepIdle in the next step.
    RequestMenuIndex(initializationMenuIndex);
    pCurrentState = IDLE;
}

bool clMenuManager::StepIdle() {
    // A clear is looked at before a menu index. With no active screen the flag is simply dropped;
    // otherwise it stays set, because StepTransitionOut reads it to choose ClearToOffline.
    if (requestedClearMenus) {
        if (activeSubMenuIndex == SUB_IDX_NONE) {
            requestedClearMenus = false;
            return true;
        }
        SpringOutCurrent("Request to clear menu has failed beacuse there is no submenu object instantiated!");
        return true;
    }
    if (requestedMenuIndexBuffer == SUB_IDX_NONE) {
        idleTasks.elapsedTime += engine::Time::frameTime();
        return true;
    }
    if (requestedMenuIndexBuffer == activeSubMenuIndex) {
        requestedMenuIndexBuffer = SUB_IDX_NONE;
        return true;
    }
    // The requested index stays in the buffer while the old screen is sent out; StepTransitionOut
    // loads it in the next step.
    if (activeSubMenuIndex != SUB_IDX_NONE) {
        SpringOutCurrent("ERROR: failed to transition out the current subMenu because it's null!");
        return true;
    }
    engine::SceneObject* screen = InstantiateSubMenu(requestedMenuIndexBuffer);
    if (!screen) {
        engine::log("Unable to instantiate requested sub menu with index: " +
                    std::to_string(requestedMenuIndexBuffer));
        return false;
    }
    objectShredder->DoRescueTextures(*screen);
    pSubMenu = screen->getComponent<clSubMenu>();
    screen->setParent(&sceneObject(), true);
    StartSubMenu("Unable to retrieve subMenu component from subMenu prefab: ", *screen);
    pCurrentState = TRANSITION_IN;
    return true;
}

void clMenuManager::SpringOutCurrent(const char* failureMessage) {
    if (clSubMenu* screen = pSubMenu.get()) {
        screen->SpringOutComponents();
        screen->UnRegisterObservers();
    } else {
        engine::log(failureMessage);
    }
    // Reached even when the screen is gone, so a lost screen is logged but does not block the next
    // one.
    pCurrentState = TRANSITION_OUT;
}

bool clMenuManager::StepTransitionOut() {
    if (requestedClearMenus) {
        ClearToOffline();
        return true;
    }
    // Saved before StepTransitionIn overwrites activeSubMenuIndex, so that NTF_GO_PREVIOUS can ask
    // for the screen being left.
    previousSubMenuIndex = activeSubMenuIndex;
    // Must run while pSubMenu still refers to the old screen. The new screen is created without
    // waiting for the old one to finish, so the two overlap.
    HandOldScreenToShredder();
    pSubMenu = nullptr;
    engine::SceneObject* screen = InstantiateSubMenu(requestedMenuIndexBuffer);
    if (!screen) {
        engine::log("Unable to transition in requested sub menu with index: " +
                    std::to_string(requestedMenuIndexBuffer));
        return false;
    }
    objectShredder->DoRescueTextures(*screen);
    pSubMenu = screen->getComponent<clSubMenu>();
    StartSubMenu("ERROR: unable to retrieve submenu component class: ", *screen);
    screen->setParent(&sceneObject(), true);
    pCurrentState = TRANSITION_IN;
    return true;
}

void clMenuManager::ClearToOffline() {
    requestedClearMenus = false;
    previousSubMenuIndex = activeSubMenuIndex;
    // With no active index, the next request takes StepIdle's direct path and loads its screen
    // without a transition out.
    activeSubMenuIndex = SUB_IDX_NONE;
    HandOldScreenToShredder();
    pSubMenu = nullptr;
    pCurrentState = OFFLINE;
}

void clMenuManager::HandOldScreenToShredder() {
    // The old screen goes on springing out by itself until the shredder destroys it.
    if (clSubMenu* old = pSubMenu.get()) {
        engine::SceneObject& object = old->sceneObject();
        objectShredder->RegisterForDestruction(object.name(), object, TIME_TO_DELETE_OLD_SUB_MENU_DELAY, true);
    }
}

void clMenuManager::StepTransitionIn() {
    // From here on the screen counts as active, so StepIdle drops a further request for the same
    // index.
    activeSubMenuIndex = requestedMenuIndexBuffer;
    requestedMenuIndexBuffer = SUB_IDX_NONE;
    pCurrentState = IDLE;
}

engine::SceneObject* clMenuManager::InstantiateSubMenu(int menuIdx) {
    // The range test comes first so that the name lookup stays in bounds. SUB_IDX_NONE (-1) fails
    // it, and with seven names so does index 7.
    if (menuIdx < 0 || menuIdx >= static_cast<int>(pSubMenus.size()) || pSubMenus[menuIdx].empty()) return nullptr;
    return sceneObject().scene().instantiate(cPREFAB_SUB_MENUS_PATH + pSubMenus[menuIdx]);
}

void clMenuManager::StartSubMenu(const char* missingMessage, engine::SceneObject& screen) {
    clSubMenu* subMenu = pSubMenu.get();
    if (!subMenu) {
        engine::log(missingMessage + screen.name());
        return;
    }
    engine::Trace::write("screen", screen.name());
    subMenu->SpringInComponents();
    subMenu->RegisterObservers();
}
