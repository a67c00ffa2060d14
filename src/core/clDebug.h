#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "src/core/clDebugEntry.h"

// A diagnostic box in the corner of the screen listing named values, each with its latest
// value, in the order the names were first logged. Made on first use ("Debug").
class clDebug : public engine::Behaviour {
public:
    static constexpr const char* cOBJECT_NAME = "Debug";
    static constexpr int cGUI_DEPTH = 0;

    // In GUI pixels from the top-left corner.
    engine::Rect pDisplayRect{10.0f, 50.0f, 400.0f, 100.0f};

    static clDebug& Instance();
    static void mLog(const std::string& aName, const std::string& aValue);

    const std::vector<clDebugEntry>& mGetEntries() const { return pEntries; }
    const std::string& mGetResults() const { return pResults; }

    void onCreate() override;
    void frameStep() override;
    void guiPass() override;
    void onApplicationQuit() override;

private:
    clDebugEntry& mEntry(const std::string& aName);

    static inline engine::Ref<clDebug> pInstance{};
    std::vector<clDebugEntry> pEntries;  // few names: a list is all the table needs
    std::string pResults;
};
