#pragma once

#include "src/core/clGameDefs.h"
#include "src/menus/screens/clScreenLinks.h"

// The menu music plays while a results screen shows.
inline void mStartResultsMusic() {
    if (clSoundManager* sound = mScreenSound()) sound->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
}

inline void mStopResultsMusic() {
    if (clSoundManager* sound = mScreenSound()) sound->mStopMusic();
}
