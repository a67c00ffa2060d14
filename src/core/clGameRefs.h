#pragma once

#include "engine/scene/Ref.h"
#include "src/core/clGenericHolder.h"

class clMainCamera;
class clMenuCamera;
class clMenuManager;
class clSoundManager;
class clProfileManager;
class clAdManager;
class clGameManager;
class clPlayfield;
class clHUD;
class clEngine;

// The static registry through which every part reaches the managers and the main scene
// objects. Each entry is empty until its owner registers it, and reads as empty again once the
// registered object is destroyed.
class clGameRefs {
public:
    static inline clGenericHolder<clMainCamera> pMainCamera{};
    static inline clGenericHolder<clMenuCamera> pMenuCamera{};
    static inline clGenericHolder<clMenuManager> pMenuManager{};
    static inline engine::Ref<clSoundManager> pSoundManager{};
    static inline engine::Ref<clProfileManager> pProfileManager{};
    static inline engine::Ref<clAdManager> pAdManager{};
    static inline engine::Ref<clGameManager> pGameManager{};
    static inline clGenericHolder<clPlayfield> pPlayfield{};
    static inline clGenericHolder<clHUD> pHUD{};
    static inline clGenericHolder<clEngine> pEngine{};
    // The scene object the play engine tells of a level's end, by the names
    // "mEventPlayerVictory" and "mEventPlayerGameOver": the game flow controller's, or the level
    // runner's when a level is played without the menus. Being told, the receiver cannot miss
    // an end that lasts a single frame.
    static inline engine::Ref<engine::SceneObject> pGameFlowReceiver{};

    // Empties every entry (a new run in the same process: tests).
    static void mClear() {
        pMainCamera = {};
        pMenuCamera = {};
        pMenuManager = {};
        pSoundManager = nullptr;
        pProfileManager = nullptr;
        pAdManager = nullptr;
        pGameManager = nullptr;
        pPlayfield = {};
        pHUD = {};
        pEngine = {};
        pGameFlowReceiver = nullptr;
    }
};
