#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class clNotification;
class clObjectShredder;
class clPopupManager;
class clSubMenu;

// Shows the menu screens one at a time. Requests only set fields; the state machine, stepped
// once per frame step, springs the old screen out, loads and springs in the new one and hands
// the old one to the object shredder, which destroys it half a second later.
class clMenuManager : public engine::Behaviour {
public:
    enum STATE {
        NOT_INITIALIZED = 0,
        INITIALIZE = 1,
        IDLE = 2,
        TRANSITION_OUT = 3,
        TRANSITION_IN = 4,
        OFFLINE = 5,
        WAITING = 6,
    };

    static constexpr const char* cPREFAB_SUB_MENUS_PATH = "Menus/SubMenus/";
    static constexpr float TIME_TO_DELETE_OLD_SUB_MENU_DELAY = 0.5f;
    static constexpr int SUB_IDX_NONE = -1;
    static constexpr int SUB_IDX_MAIN_MENU = 0;
    static constexpr int SUB_IDX_OPTIONS = 1;
    static constexpr int SUB_IDX_GAME_OVER = 2;
    static constexpr int SUB_IDX_VICTORY = 3;
    static constexpr int SUB_IDX_TUTORIAL = 4;
    static constexpr int SUB_IDX_PAUSE = 5;
    static constexpr int SUB_IDX_LEVEL_SELECT = 6;

    struct stIdleStateTasks {
        float elapsedTime = 0.0f;
        bool newsfeedDone = false;
        void ResetSystem() {
            elapsedTime = 0.0f;
            newsfeedDone = false;
        }
    };

    static inline engine::Ref<clMenuManager> instance{};

    STATE pCurrentState = NOT_INITIALIZED;
    int initializationMenuIndex = SUB_IDX_MAIN_MENU;
    // Template name of each screen index under "Menus/SubMenus/"; an empty name is unassigned.
    std::vector<std::string> pSubMenus;
    int activeSubMenuIndex = SUB_IDX_NONE;
    int previousSubMenuIndex = SUB_IDX_NONE;
    engine::Ref<clSubMenu> pSubMenu;
    // Resource path of the darkening shadow that screens create.
    std::string SubMenuShadowPrefab;
    engine::Ref<clPopupManager> pPopupManager;
    engine::Ref<engine::Camera> pMenuCameraObject;
    std::unique_ptr<clObjectShredder> objectShredder;

    clMenuManager();
    ~clMenuManager() override;

    static clMenuManager* GetInstance() { return instance.get(); }

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;
    const engine::MessageTable* messages() const override;

    void Initialize();
    void RequestMenuIndex(int menuIdx);
    void RequestClearMenu() { requestedClearMenus = true; }
    void RequestEnableMenuCamera() {}
    void RequestDisableMenuCamera() {}
    bool IsMenuIdle() const { return pCurrentState == IDLE || pCurrentState == OFFLINE; }
    // The screen index requested and not yet handled, or -1.
    int GetRequestedMenuIndex() const { return requestedMenuIndexBuffer; }
    bool IsClearRequested() const { return requestedClearMenus; }

    void NTF_GO_MAIN_MENU() { RequestMenuIndex(SUB_IDX_MAIN_MENU); }
    void NTF_GO_PREVIOUS() { RequestMenuIndex(previousSubMenuIndex); }
    void NTF_RATE_RESULT(clNotification& notification);
    void NTF_NEWSFEED_RESULT(clNotification& notification);

private:
    // Each returns false when the frame step must end at once, without the shredder step.
    void StepInitialize();
    bool StepIdle();
    bool StepTransitionOut();
    void StepTransitionIn();

    void SpringOutCurrent(const char* failureMessage);
    void ClearToOffline();
    void HandOldScreenToShredder();
    engine::SceneObject* InstantiateSubMenu(int menuIdx);
    void StartSubMenu(const char* missingMessage, engine::SceneObject& screen);

    int requestedMenuIndexBuffer = SUB_IDX_NONE;
    bool requestedClearMenus = false;
    bool requestedDisableMenuCamera = false;
    float cameraDisableRequestElapsedTime = 0.0f;
    stIdleStateTasks idleTasks;
};
