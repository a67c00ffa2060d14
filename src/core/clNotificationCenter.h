#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "src/core/clNotification.h"

// The program-wide message bus. A poster names a notification; every observer registered under
// that name gets its method of that same name called, synchronously, through named-method
// dispatch on the observer's scene object. Handlers take a clNotification& or nothing.
// A static facade over one scene object, "Notification Center", made on first use.
class clNotificationCenter : public engine::Behaviour {
public:
    using Observer = engine::Ref<engine::Behaviour>;
    using ObserverList = std::vector<Observer>;

    static constexpr const char* cOBJECT_NAME = "Notification Center";

    static clNotificationCenter& Instance();

    static void AddObserver(Observer aObserver, const std::string& aName);
    static void RemoveObserver(Observer aObserver, const std::string& aName);
    static void PostNotification(Observer aSender, const std::string& aName);
    static void PostNotification(Observer aSender, const std::string& aName, clNotificationDataPtr aData);

    // The observers under each name, in order of registration (read-only, for diagnosis).
    const std::unordered_map<std::string, ObserverList>& mGetNotifications() const { return pNotifications; }

    void onApplicationQuit() override;

private:
    static void PostNotification(clNotification& aNotification);
    void mDispatch(clNotification& aNotification);

    static inline engine::Ref<clNotificationCenter> pInstance{};
    std::unordered_map<std::string, ObserverList> pNotifications;
};
