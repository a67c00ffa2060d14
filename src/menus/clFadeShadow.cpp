/*
 * Runs a shadow layer through fade-in, idle, fade-out and removal, one state change per frame at
 * most. The fader does the fading; frameStep only waits for it to be idle.
 */
#include "src/menus/clFadeShadow.h"

#include "engine/scene/Scene.h"
#include "src/menus/clMenuColorFader.h"
#include "src/menus/clMenuManager.h"

void clFadeShadow::beforeFirstStep() {
    if (clMenuManager* manager = clMenuManager::GetInstance())
        sceneObject().setParent(&manager->sceneObject(), true);
    currentState = STATE_FADE_IN;
    if (fader) fader->FadeIn(false);
}

void clFadeShadow::frameStep() {
    switch (currentState) {
        case STATE_FADE_IN:
            if (FaderIsIdle()) currentState = STATE_IDLE;
            break;
        case STATE_IDLE:
            // A request made during the fade-in is kept in the flag until this state is reached.
            if (fadeOutWasRequested) {
                if (fader) fader->FadeOut(false);
                currentState = STATE_FADE_OUT;
            }
            break;
        case STATE_FADE_OUT:
            if (FaderIsIdle()) {
                // Leaving STATE_FADE_OUT here keeps the following frames from asking for the
                // destruction again.
                currentState = STATE_WAIT_DIE;
                sceneObject().scene().destroy(sceneObject(), cDIE_DELAY);
            }
            break;
        default:
            break;
    }
}

// A missing fader counts as idle, so the shadow still passes through its states and is destroyed.
bool clFadeShadow::FaderIsIdle() const {
    return !fader || fader->currentState == clMenuColorFader::STATE_IDLE;
}
