#pragma once

#include "src/audio/clSoundManager.h"
#include "src/core/clGameRefs.h"
#include "src/flow/clGameManager.h"
#include "src/menus/clMenuManager.h"
#include "src/persistence/clProfileManager.h"

// The parts a screen's buttons reach. Each is null while its owner is not there (a screen shown
// before the game flow controller exists); the screens then do nothing for that part.
inline clMenuManager* mScreenMenuManager() { return clMenuManager::GetInstance(); }
inline clGameManager* mScreenGameManager() { return clGameRefs::pGameManager.get(); }
inline clProfileManager* mScreenProfile() { return clGameRefs::pProfileManager.get(); }
inline clSoundManager* mScreenSound() { return clGameRefs::pSoundManager.get(); }

// The menu manager's clear request, which the pause and results screens make before they hand
// over to the game flow controller.
inline void mScreenClearMenus() {
    if (clMenuManager* menus = mScreenMenuManager()) menus->RequestClearMenu();
}
