#pragma once

#include <any>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// The payload of a notification: string keys, values of any kind. Keys in use: "dataStr" and
// "dataStr2" (std::string, set on touch buttons) and "result" (int, a popup's answer).
using clNotificationData = std::map<std::string, std::any>;
// Shared by every observer of one posting; null means no payload.
using clNotificationDataPtr = std::shared_ptr<clNotificationData>;

// One posted message, handed to every observer of the posting.
class clNotification {
public:
    engine::Ref<engine::Behaviour> pSender;
    std::string pName;
    clNotificationDataPtr pData;

    clNotification(engine::Ref<engine::Behaviour> aSender, std::string aName);
    clNotification(engine::Ref<engine::Behaviour> aSender, std::string aName, clNotificationDataPtr aData);

    // Builds a payload in one expression: clNotification::mMakeData({{"result", 2}}). String
    // literals are stored as std::string, so that readers ask for one type only.
    static clNotificationDataPtr mMakeData(
        std::initializer_list<std::pair<const std::string, std::any>> aEntries);

    // The payload's value under aKey, or null when there is no payload, no such key, or the
    // value is of another type.
    template <class T>
    const T* mGet(const std::string& aKey) const {
        if (!pData) return nullptr;
        const auto it = pData->find(aKey);
        return it == pData->end() ? nullptr : std::any_cast<T>(&it->second);
    }
    // The string under aKey, or aFallback.
    std::string mGetString(const std::string& aKey, const std::string& aFallback = "") const;
    // The int under aKey, or aFallback.
    int mGetInt(const std::string& aKey, int aFallback = 0) const;
};
