/*
 * Builds notification payloads and reads them back with a fallback. mMakeData settles the stored
 * type of text, which the typed readers depend on, because std::any gives a value back only under
 * the exact type it was stored with.
 */
#include "src/core/clNotification.h"

// A key given twice keeps its last value, since each entry is assigned in turn.
clNotificationDataPtr clNotification::mMakeData(
    std::initializer_list<std::pair<const std::string, std::any>> aEntries) {
    auto data = std::make_shared<clNotificationData>();
    for (const auto& [key, value] : aEntries) {
        // A literal arrives in the std::any as const char*, and mGetString would not find it under
        // that type. The pointer must not be null, as a std::string is built from it.
        if (const auto* text = std::any_cast<const char*>(&value))
            (*data)[key] = std::string(*text);
        else
            (*data)[key] = value;
    }
    return data;
}

clNotification::clNotification(engine::Ref<engine::Behaviour> aSender, std::string aName)
    : pSender(aSender), pName(std::move(aName)) {}

clNotification::clNotification(engine::Ref<engine::Behaviour> aSender, std::string aName,
                               clNotificationDataPtr aData)
    : pSender(aSender), pName(std::move(aName)), pData(std::move(aData)) {}

std::string clNotification::mGetString(const std::string& aKey, const std::string& aFallback) const {
    const std::string* value = mGet<std::string>(aKey);
    return value ? *value : aFallback;
}

// No numeric conversion takes place: a long, a bool or a float under the key yields aFallback,
// just like a missing key.
int clNotification::mGetInt(const std::string& aKey, int aFallback) const {
    const int* value = mGet<int>(aKey);
    return value ? *value : aFallback;
}
