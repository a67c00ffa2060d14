/*
 * Keeps a table from notification name to observers and delivers each posting through it. The
 * posting overloads build one clNotification and pass it to mDispatch, which calls the observers
 * before the post returns. The table refers to observers without owning them, so mDispatch also
 * prunes those that no longer exist. The static functions reach the table through Instance, which
 * creates the holder object when there is none.
 */
#include "src/core/clNotificationCenter.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

clNotificationCenter& clNotificationCenter::Instance() {
    if (!pInstance) {
        engine::SceneObject& holder = engine::Runtime::current().scene().create(cOBJECT_NAME);
        pInstance = &holder.addComponent<clNotificationCenter>();
    }
    return *pInstance;
}

// Registering the same observer twice under a name has no further effect, so it still gets one
// call per posting.
void clNotificationCenter::AddObserver(Observer aObserver, const std::string& aName) {
    clNotificationCenter& center = Instance();
    if (aName.empty()) {
        engine::log("Null name specificed for notification in AddObserver.");
        return;
    }
    ObserverList& list = center.pNotifications[aName];
    if (std::find(list.begin(), list.end(), aObserver) == list.end()) list.push_back(aObserver);
}

// Unknown names and observers are ignored. During a dispatch this does not stop delivery to the
// removed observer, because the walk uses a copy of the list.
void clNotificationCenter::RemoveObserver(Observer aObserver, const std::string& aName) {
    clNotificationCenter& center = Instance();
    const auto entry = center.pNotifications.find(aName);
    if (entry == center.pNotifications.end()) return;
    std::erase(entry->second, aObserver);
    // Dropping the empty list makes a later posting under this name take the "not found" path in
    // mDispatch.
    if (entry->second.empty()) center.pNotifications.erase(entry);
}

void clNotificationCenter::PostNotification(Observer aSender, const std::string& aName) {
    PostNotification(aSender, aName, nullptr);
}

void clNotificationCenter::PostNotification(Observer aSender, const std::string& aName,
                                            clNotificationDataPtr aData) {
    // The notification lives only until this call returns. A handler that needs the payload later
    // should keep a copy of pData, not a reference to the notification.
    clNotification notification(aSender, aName, std::move(aData));
    PostNotification(notification);
}

void clNotificationCenter::PostNotification(clNotification& aNotification) {
    Instance().mDispatch(aNotification);
}

void clNotificationCenter::mDispatch(clNotification& aNotification) {
    if (aNotification.pName.empty()) {
        engine::log("Null name sent to PostNotification.");
        return;
    }
    const auto entry = pNotifications.find(aNotification.pName);
    if (entry == pNotifications.end()) {
        engine::log("Notify list not found in PostNotification: " + aNotification.pName);
        return;
    }
    // The walk runs over a copy: a handler may post (and so reach this table) while it runs.
    const ObserverList observers = entry->second;
    // Empty references are gathered here and erased after the walk, so the table is not altered
    // while handlers run.
    ObserverList dead;
    // An observer added by a handler is not in the copy and first hears the next posting. The
    // message goes to the observer's scene object, so two observers on one object cause two sends
    // to it.
    for (const Observer& observer : observers) {
        if (engine::Behaviour* target = observer.get())
            target->sceneObject().sendMessage(aNotification.pName, engine::MessageArg(aNotification));
        else
            dead.push_back(observer);
    }
    if (dead.empty()) return;
    // Look the list up again: handlers may have changed the table since.
    const auto after = pNotifications.find(aNotification.pName);
    // A handler may have removed the last observer, and the whole entry with it; then nothing is
    // left to prune.
    if (after == pNotifications.end()) return;
    // This can leave an empty list under the name, as only RemoveObserver erases entries. Later
    // postings then find the entry, reach nobody and log nothing.
    std::erase_if(after->second, [&](const Observer& o) {
        return std::find(dead.begin(), dead.end(), o) != dead.end();
    });
}

void clNotificationCenter::onApplicationQuit() { pInstance = nullptr; }
