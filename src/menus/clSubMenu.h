#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class clFadeShadow;

// Base of every menu screen. The menu manager springs a screen in and registers its handlers,
// and later springs it out and unregisters them, through these four operations.
class clSubMenu : public engine::Behaviour {
public:
    std::string pMenuName;
    engine::Ref<clFadeShadow> pShadowInstance;

    virtual void SpringInComponents() {}
    virtual void SpringOutComponents() {}
    virtual void RegisterObservers() {}
    virtual void UnRegisterObservers() {}

    // Creates the darkening shadow behind the screen; screens call it when they spring in.
    void AttachShadow();
    // Asks the shadow to fade out and go; screens call it when they spring out.
    void RemoveShadow();

protected:
    // A screen observes exactly the names its class answers (its messages() table), so that a
    // handler and its registration are written once and cannot drift apart.
    void AddObserversOfOwnNames();
    void RemoveObserversOfOwnNames();

private:
    // The shadow lies this far behind where its template puts it, behind the screen.
    static constexpr float cSHADOW_DEPTH_OFFSET = 10.0f;
};
